#pragma once

#include <vector>

// The block XOR that scrambles every packaged file and the save file. The data is cut into blocks of
// 1024 bytes counted from the start; inside each block the key index restarts at 0, so the byte at
// offset p is XORed with key[(p % 1024) % strlen(key)]. Scrambling and descrambling are the same
// operation. There is no header or checksum: a wrong key gives garbled bytes.
inline constexpr unsigned long kScrambleBlockSize = 1024;

// In place. Does nothing when the buffer or the key is null or empty, or the length is 0.
void unEncrypt(unsigned char* buffer, unsigned long length, const char* key);

// Reads the file at `path` and returns it descrambled in a new buffer that the caller frees with
// delete[]; `length` receives the file size. Null (length untouched) when the path is not a regular
// file or cannot be opened or read whole. With a null or empty key the bytes come back as they are.
unsigned char* unEncrypt(const char* path, unsigned long& length, const char* key);

// Convenience form for byte vectors (the engine's read filter).
void unEncrypt(std::vector<unsigned char>& bytes, const char* key);

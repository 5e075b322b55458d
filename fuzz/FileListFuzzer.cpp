// The resource update's file lists: a list read from the server is compared with the local one,
// and written back; text the reader accepted must read back to the same entries.

#include "FileListInput.h"
#include "FuzzSupport.h"
#include "update/Newfiler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Newfiler server;
    Newfiler local;
    fuzzsupport::readFileLists(data, size, server, local);

    Newfiler deleted;
    const Newfiler changed = server.DifferentFrom(local, deleted);
    if (changed.Count() > server.Count() || deleted.Count() > local.Count()) __builtin_trap();
    (void)server.TotalBytes();

    Newfiler again;
    again.LoadText(server.ToText());
    if (again.Count() != server.Count()) __builtin_trap();
    for (const auto& [name, info] : server.GetFileInfos()) {
        const Newfiler::FileInfo* back = again.Find(name);
        if (!back || *back != *info) __builtin_trap();
    }
    if (again.ToText() != server.ToText()) __builtin_trap();
    return 0;
}

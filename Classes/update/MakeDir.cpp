/*
 * Creates the folders leading to a file, from the outermost inwards, since mkdir makes one level
 * at a time. GetPath first cuts off the file name; without a separator nothing is left, and
 * MakeDir succeeds without creating anything.
 */
#include "update/MakeDir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

std::string GetPath(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool MakeDir(const std::string& path) {
    const std::string folder = GetPath(path);
    // Stops before each separator and once at the end: "/data/c/a.txt" gives "/data", "/data/c"
    // and "/data/c/". Starting at 1 avoids an empty part for the leading slash.
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/' && folder[i] != '\\') continue;
        const std::string part = folder.substr(0, i);
        struct stat info {};
        if (stat(part.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            engine::log(engine::LogLevel::Warn, "Downloader", "create path failed! error code :%d %s \n",
                        ENOTDIR, part.c_str());
            return false;
        }
        // EEXIST is accepted because the folder may have appeared since the stat call.
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            engine::log(engine::LogLevel::Warn, "Downloader", "create path failed! error code :%d %s \n",
                        errno, part.c_str());
            return false;
        }
        engine::log(engine::LogLevel::Debug, "Downloader", "create path:%s\n", part.c_str());
    }
    return true;
}

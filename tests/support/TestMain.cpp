// main() of every GoogleTest program. CTest runs each test case as its own process, many at once, so
// each process gets a fresh temporary folder (TMPDIR) of its own: fixtures that build files under
// std::filesystem::temp_directory_path() can never trip over a neighbour running in parallel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string makePrivateTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zombies-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    setenv("TMPDIR", pattern.c_str(), 1);
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string dir = makePrivateTempDir();
    const int result = RUN_ALL_TESTS();
    if (!dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return result;
}

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "support/GameSingletons.h"

// A package folder (the only search path) and a writable folder under a fresh temporary directory,
// restored to the engine defaults afterwards. Every singleton is put back before and after a case,
// so no table loaded by one case is still cached for the next.
class DataTestFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                (std::string("zombies-data-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "package");
        std::filesystem::create_directories(root_ / "writable");
        testsupport::resetGameSingletons();
        files()->setSearchPaths({(root_ / "package").string()});
        files()->setWritablePath((root_ / "writable").string());
    }
    void TearDown() override {
        testsupport::resetGameSingletons();  // releases what a frame would have released too
        std::filesystem::remove_all(root_);
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    // Writes `bytes` to package/<name> (or writable/<name>), creating folders.
    void writePackage(const std::string& name, const std::string& bytes) {
        write(root_ / "package" / name, bytes);
    }
    void writeWritable(const std::string& name, const std::string& bytes) {
        write(root_ / "writable" / name, bytes);
    }

    std::filesystem::path root_;

private:
    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

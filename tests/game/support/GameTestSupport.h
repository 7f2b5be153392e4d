// Shared fixtures for game tests: a fresh runtime and global state, captured log lines, a private save
// folder.
#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Runtime.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameLayers.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game::testing {

// The real configuration texts of the game.
inline std::string ReadAsset(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    EXPECT_TRUE(text.has_value()) << path;
    return text.value_or("");
}

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        saveFolder = std::filesystem::temp_directory_path() /
                     ("wildkart-test-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saveFolder);
        engine::PlayerPrefs::SetDataDirectory(saveFolder);
        previousSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view message,
                                                   std::string_view) { lines.emplace_back(message); });
        Debug::SetLoggingEnabled(true);
        GameLayers::Register();
    }
    ~GameTest() override {
        engine::Log::SetSink(previousSink);
        std::filesystem::remove_all(saveFolder);
    }
    // One empty scene, loaded and active, for tests that make their objects by hand.
    void LoadEmptyScene() {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
    }
    bool Logged(std::string_view text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path saveFolder;
    std::vector<std::string> lines;
    engine::Log::Sink previousSink;
    engine::Runtime runtime;
};

} // namespace game::testing

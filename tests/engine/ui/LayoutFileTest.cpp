// Layout files: a tree of named objects with widgets, links between them, and bad entries logged with
// their place and skipped.
#include "engine/platform/Resources.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UITweener.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/ui/UITestSupport.h"

#include <filesystem>
#include <fstream>

namespace engine::testing {
namespace {

// A file that cannot be opened gives an empty string, which Build then rejects with null, so a
// wrong path shows up in the caller's check.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LayoutFileTest : public UITest {
protected:
    GameObject* Build(const std::string& text) {
        // The last argument is the name that logged errors start with.
        return UILayout::Build(text, root->transform(), "test.json");
    }
    // The capture is a member, so each test starts with an empty list; tests that loop over cases
    // clear it themselves.
    LogCapture logs;
};

TEST_F(LayoutFileTest, ALayoutBecomesANamedTreeOfWorkingWidgets) {
    // The receiver must exist before the layout is built, because a button's target is looked up
    // by name during Build and a name not found is logged as an error.
    GameObject* receiver = GameObject::Create("Receiver");
    auto* heard = receiver->AddComponent<MessageLog>(std::vector<std::string>{"OnButton"});
    GameObject* panel =
        Build(ReadFile(std::filesystem::path(WK_SOURCE_DIR) / "tests/engine/ui/data/Sample.json"));
    ASSERT_NE(panel, nullptr);
    // The text after the check is evaluated just when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(logs.errors.empty()) << logs.errors.front();
    EXPECT_TRUE(panel->activeInHierarchy());
    Frames(1);

    Transform* play = panel->transform()->Find("Buttons/PlayButton");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetComponent<UISprite>()->spriteName, "Button");
    EXPECT_EQ(play->GetComponent<UISprite>()->type, UISprite::Type::Sliced);
    EXPECT_EQ(play->localPosition(), Vector3(0, 60, 0));
    EXPECT_EQ(play->Find("Label")->GetComponent<UILabel>()->text, "Play");
    EXPECT_EQ(UICamera::selectedObject(), play->gameObject()) << "starts selected";
    EXPECT_FALSE(panel->transform()->Find("Hidden")->gameObject()->activeSelf());
    EXPECT_FALSE(panel->transform()->Find("Buttons/OptionsButton")->GetComponent<UIButton>()->isEnabled());
    EXPECT_EQ(panel->transform()->Find("Cup")->GetComponent<UISprite>()->width, 160.0f) << "pixel perfect";
    EXPECT_TRUE(panel->transform()->Find("Cup")->GetComponent<TweenScale>()->enabled());

    // Anchored to the screen's top-right corner; the background fills the screen less its frame.
    const Rect sound = panel->transform()->Find("SoundButton")->GetComponent<UIWidget>()->rootRect();
    // With the origin in the middle of a 1280 by 720 root, the right edge is at 640 and the top at
    // 360; the button keeps 80 from both.
    EXPECT_NEAR(sound.xMax(), 640.0f - 80.0f, 0.01f);
    EXPECT_NEAR(sound.yMax(), 360.0f - 80.0f, 0.01f);
    const Rect background = panel->transform()->Find("Background")->GetComponent<UIWidget>()->rootRect();
    EXPECT_NEAR(background.width, 1280.0f - 120.0f, 0.01f);

    // The button's message reaches the scene object named in the file, with the button as the sender.
    camera->ProcessPointer(Pixel(0, 60), true, false);
    camera->ProcessPointer(Pixel(0, 60), false, true);
    EXPECT_EQ(heard->entries, std::vector<std::string>{"OnButton PlayButton"});
}

TEST_F(LayoutFileTest, BadEntriesAreLoggedWithTheirPlaceAndSkipped) {
    const struct {
        const char* entry; // one child of the layout's top object
        // Part of the one error expected. An empty string marks the entry that spoils the whole
        // text: 1e400 is too large for a double, so the parser rejects the file and not just the
        // child.
        const char* logged;
    } cases[] = {
        {R"({"name": "A", "components": [{"type": "Sprit"}]})",
         "/children/0/components/0: unknown component type \"Sprit\""},
        {R"({"name": "A", "components": [{"sprite": "Button"}]})", "/children/0/components/0: a component"},
        {R"({"name": "A", "components": {"type": "Sprite"}})", "\"components\" should be a list"},
        {R"({"name": "A", "components": [{"type": "Sprite", "width": "wide"}]})",
         "\"width\" should be a number"},
        {R"({"name": "A", "components": [{"type": "Sprite", "pivot": "Middle"}]})",
         "\"pivot\" should be one of"},
        {R"({"name": "A", "components": [{"type": "Sprite", "color": [1, 0]}]})",
         "\"color\" should be a colour"},
        {R"({"name": "A", "components": [{"type": "Sprite", "sprite": "NoSuchSprite"}]})",
         "no sprite \"NoSuchSprite\""},
        {R"({"name": "A", "components": [{"type": "Label", "fontSize": 0}]})",
         "\"fontSize\" should be a whole"},
        {R"({"name": "A", "components": [{"type": "ButtonMessage", "target": "Nowhere/Button"}]})",
         "/children/0/components/0/target: no object \"Nowhere/Button\""},
        {R"({"name": "A", "position": [1, "two"]})", "\"position\" should be a list of 2 to 3 numbers"},
        {R"({"name": "A", "layer": 40})", "\"layer\" should be a whole number from 0 to 31"},
        {R"({"name": "A", "width": 1e400})", ""},
        {R"(42)", "/children/0: a child should be an object"},
        {R"({"name": "A", "children": "none"})", "\"children\" should be a list"},
    };
    for (const auto& c : cases) {
        logs.errors.clear();
        // The bad entry is always child 0 and a sound one follows it, which is why the expected
        // places begin with /children/0.
        const std::string text =
            std::string(R"({"name": "Top", "children": [)") + c.entry +
            R"(, {"name": "Good", "components": [{"type": "Sprite", "sprite": "Button"}]}]})";
        GameObject* top = Build(text);
        if (std::string(c.logged).empty()) {
            // Not JSON: nothing loads, and the log says so.
            EXPECT_EQ(top, nullptr) << c.entry;
            ASSERT_EQ(logs.errors.size(), 1u) << c.entry;
            continue;
        }
        ASSERT_NE(top, nullptr) << c.entry;
        // One mistake must give one error; a fault that also upset its parent or its sibling would
        // add more.
        ASSERT_EQ(logs.errors.size(), 1u) << c.entry;
        // Searching backwards from position 0 can match at the very start alone, so this tests
        // that the error begins with the file name.
        EXPECT_EQ(logs.errors[0].rfind("test.json: ", 0), 0u) << logs.errors[0];
        EXPECT_NE(logs.errors[0].find(c.logged), std::string::npos) << logs.errors[0];
        Transform* good = top->transform()->Find("Good");
        ASSERT_NE(good, nullptr) << c.entry;
        EXPECT_EQ(good->GetComponent<UISprite>()->spriteName, "Button") << "the rest still loads";
        Object::Destroy(top);
    }
}

TEST_F(LayoutFileTest, WhatIsNotALayoutLoadsNothing) {
    const struct {
        const char* text;
        int objectsAfter;
    } cases[] = {{"", 0}, {"[1, 2]", 0}, {"{\"name\": ", 0}, {"\"text\"", 0}};
    for (const auto& c : cases) {
        logs.errors.clear();
        EXPECT_EQ(Build(c.text), nullptr) << c.text;
        EXPECT_EQ(logs.errors.size(), 1u) << c.text;
    }
    // A refused text must not leave half-built objects under the root.
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(UILayout::Load("NoSuchLayout"), nullptr);

    // Nesting beyond any interface's needs is cut off, not followed to the end of the stack.
    std::string deep;
    // Each round opens an object and a list, and the second loop closes as many. The text is
    // therefore valid JSON and depth is the one thing to complain about.
    for (int i = 0; i < 500; ++i)
        deep += R"({"name": "N", "children": [)";
    deep += "{}";
    for (int i = 0; i < 500; ++i)
        deep += "]}";
    logs.errors.clear();
    // The levels above the limit are still built, so the result is not null, and the cut is logged
    // once and not again for each level below it.
    ASSERT_NE(Build(deep), nullptr);
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_NE(logs.errors[0].find("nested deeper"), std::string::npos);
}

TEST_F(LayoutFileTest, TheGamesLayoutsLoadCleanly) {
    // The game loads its panels under the interface root, which their buttons name as their target; the
    // loading screen's buttons name the loader.
    GameObject* interface = GameObject::Create("Interface");
    interface->transform()->SetParent(root->transform(), false);
    GameObject::Create("Loader");
    // Components of the game's own that layouts carry: the game registers their readers.
    for (const char* gameComponent : {"Retransform"})
        UILayout::RegisterComponent(gameComponent, [](GameObject&, const ExtrasValue&) {});
    // The folder itself is listed, so a layout added later is checked without a change here.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(WK_SOURCE_DIR) / "assets/ui")) {
        if (entry.path().extension() != ".json") continue;
        logs.errors.clear();
        // Load takes the bare name, without folder or extension.
        GameObject* layout = UILayout::Load(entry.path().stem().string(), interface->transform());
        EXPECT_NE(layout, nullptr) << entry.path();
        // Each error becomes a failure of its own, so one run reports the faults of every layout.
        for (const std::string& error : logs.errors)
            ADD_FAILURE() << error;
        // The layout is removed before the next one loads, so its object names cannot satisfy
        // links in another file.
        Object::Destroy(layout);
        Frames(1);
    }
}

TEST_F(LayoutFileTest, LocalisedLabelsFollowTheLanguage) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("wk_ui_localize_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "localization");
    // The doubled backslash writes a backslash and an n into the file, since a real line break
    // would end the entry; the reader turns the pair into a line break. The temporary stream
    // closes at the end of the statement, so the text is on disk before the language is loaded.
    std::ofstream(folder / "localization/Testish.txt") << "PlayText\tPlay\nTwoLines\tOne\\nTwo\n";
    std::ofstream(folder / "localization/Otherish.txt") << "PlayText\tJouer\n";
    const auto roots = Resources::roots();
    // The roots change before the language is set, because the language files are looked up
    // beneath them.
    Resources::SetRoots({folder});
    Localization::SetLanguage("Testish");

    // Two ways to localise are covered: a key on the label itself and a separate Localize
    // component beside a plain label. The third key does not exist in either language.
    GameObject* top = Build(R"({"name": "Menu", "children": [
        {"name": "Play", "components": [{"type": "Label", "key": "PlayText"}]},
        {"name": "Help", "components": [{"type": "Label"}, {"type": "Localize", "key": "TwoLines"}]},
        {"name": "Missing", "components": [{"type": "Label", "key": "NoSuchKey"}]}]})");
    ASSERT_NE(top, nullptr);
    auto text = [&](const char* name) { return top->transform()->Find(name)->GetComponent<UILabel>()->text; };
    EXPECT_EQ(text("Play"), "Play");
    EXPECT_EQ(text("Help"), "One\nTwo");
    EXPECT_EQ(text("Missing"), "NoSuchKey");

    Localization::SetLanguage("Otherish");
    // Labels that already exist take up the new language during the next frame.
    Frames(1);
    EXPECT_EQ(text("Play"), "Jouer");
    EXPECT_EQ(text("Help"), "TwoLines") << "a key the language lacks shows the key";

    // A key set from code shows at once.
    top->transform()->Find("Missing")->GetComponent<UILocalize>()->setKey("PlayText");
    EXPECT_EQ(text("Missing"), "Jouer");

    // The roots are shared by the whole program, so the saved ones return before the folder they
    // would otherwise point to is deleted.
    Resources::SetRoots(roots);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine::testing

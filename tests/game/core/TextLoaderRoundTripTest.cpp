// Random trees of the shapes the format promises to keep: written, read back, they must be the same tree.
#include "game/core/TextLoader.h"
#include "tests/game/core/TreeDescription.h"

#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

class TreeGenerator {
public:
    explicit TreeGenerator(std::uint32_t aSeed) : pRandom(aSeed) {}

    // Top-level entries plus the key list that names them all.
    Dictionary Tree(std::vector<std::string>& someKeys) {
        Dictionary tree;
        int entries = Between(1, 8);
        for (int i = 0; i < entries; ++i) {
            std::string key = Key(false);
            if (!tree.ContainsKey(key)) someKeys.push_back(key);
            tree.Set(key, Value(0));
        }
        return tree;
    }

private:
    int Between(int aLow, int aHigh) { return std::uniform_int_distribution<int>(aLow, aHigh)(pRandom); }

    char Pick(std::string_view aChars) {
        return aChars[static_cast<std::size_t>(Between(0, int(aChars.size()) - 1))];
    }

    // No blank, comma or line break; dictionary keys no ":"; never starts with "/" (a comment) or holds
    // "_Begin".
    std::string Key(bool aInDictionary) {
        std::string key;
        do {
            key = Pick("abcXYZ_#");
            int length = Between(0, 9);
            for (int i = 0; i < length; ++i)
                key += Pick(aInDictionary ? "abcXYZ019_-./#[]!" : "abcXYZ019_-./#:[]!");
        } while (key.find("_Begin") != std::string::npos);
        return key;
    }

    // Starts with a letter that cannot begin a number, never spells a bool, no "," "]" "//" or outer blanks.
    std::string Text() {
        std::string text;
        do {
            text = Pick("abdfgxyzRCT");
            int length = Between(0, 12);
            for (int i = 0; i < length; ++i)
                text += Pick("abcXYZ0129 _-.:#[/!\t");
            while (text.back() == ' ' || text.back() == '\t')
                text.pop_back();
        } while (text.find("//") != std::string::npos || text.find("_Begin") != std::string::npos);
        return text;
    }

    // Seven significant digits at most, anywhere in the float range, including exponent forms.
    float Float() {
        switch (Between(0, 3)) {
        case 0:
            return static_cast<float>(Between(-1000, 1000));
        case 1:
            return static_cast<float>(Between(-99999, 99999)) / 100.0f;
        default: {
            // One to seven digits, so that short mantissas ("1E-07") come up often.
            const int largest[] = {9, 99, 999, 9999, 99999, 999999, 9999999};
            std::string decimal =
                std::to_string(Between(1, largest[Between(0, 6)])) + "e" + std::to_string(Between(-44, 31));
            if (Between(0, 1)) decimal = "-" + decimal;
            float value = 0.0f;
            std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
            return value;
        }
        }
    }

    std::shared_ptr<DicEntry> BaseValue() {
        switch (Between(0, 3)) {
        case 0:
            return std::make_shared<DicEntry>(Between(0, 1) == 1);
        case 1:
            return std::make_shared<DicEntry>(std::uniform_int_distribution<std::int32_t>(
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())(pRandom));
        case 2:
            return std::make_shared<DicEntry>(Float());
        default:
            return std::make_shared<DicEntry>(Text());
        }
    }

    std::shared_ptr<DicEntry> Value(int aDepth) {
        int kind = Between(0, aDepth < 3 ? 5 : 3);
        if (kind <= 3) return BaseValue();
        if (kind == 4) {
            auto list = std::make_shared<EntryList>();
            int length = Between(0, 5);
            for (int i = 0; i < length; ++i)
                list->push_back(BaseValue());
            return std::make_shared<DicEntry>(list);
        }
        auto dictionary = std::make_shared<Dictionary>();
        int entries = Between(1, 4);
        for (int i = 0; i < entries; ++i)
            dictionary->Set(Key(true), Value(aDepth + 1));
        return std::make_shared<DicEntry>(dictionary);
    }

    std::mt19937 pRandom;
};

TEST(TextLoaderRoundTrip, RandomTreesReadBackUnchanged) {
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        TreeGenerator generator(seed);
        std::vector<std::string> keys;
        Dictionary tree = generator.Tree(keys);
        std::string text = TextLoader::SaveText(tree, keys);

        Dictionary reread;
        TextLoader::LoadText(text, reread);
        ASSERT_EQ(test::Describe(reread), test::Describe(tree)) << "seed " << seed << ", text:\n" << text;
        ASSERT_EQ(TextLoader::SaveText(reread, keys), text) << "seed " << seed;
    }
}

} // namespace
} // namespace game

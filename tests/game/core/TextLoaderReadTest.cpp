// Configuration reader: kinds of values, lines, sets, comments, and every error the reader raises.
#include "game/core/ConfigError.h"
#include "game/core/TextLoader.h"
#include "tests/game/core/TreeDescription.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

using test::Describe;

// Feeds short texts to TextLoader::LoadText and compares the resulting tree, or the error message,
// with an expected string. ReadDescribed and ErrorOf wrap the two outcomes, and tables of cases
// run through them. Describe puts a kind letter before each value, so an int 5 and a float 5 stay
// distinguishable. The remaining tests cover what a read leaves behind: entries already in the
// tree, entries read before an error, and the nesting limit.
std::string ReadDescribed(const std::string& aText) {
    Dictionary tree;
    TextLoader::LoadText(aText, tree);
    return Describe(tree);
}

// Returns a marker text when nothing is thrown, so an input that is wrongly accepted shows up as a
// plain mismatch. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::string& aText) {
    Dictionary tree;
    try {
        TextLoader::LoadText(aText, tree);
    } catch (const ConfigError& error) {
        return error.what();
    }
    return "(no error)";
}

// Holds a base value, a list, a dictionary, a comment and a set, so one read passes through the
// main forms of the format.
const char* const kExample = "Stars 12\n"
                             "SFX true\n"
                             "UnlockedCharacters [Rhino, Croc]\n"
                             "TrackRecords [#CityTrack1:75.5]\n"
                             "// comment line\n"
                             "Misc_Begin\n"
                             "    MusicVolume 0.5\n"
                             "    MusicPauseVolume 0.2\n"
                             "Misc_End\n";

TEST(TextLoaderRead, ExampleText) {
    Dictionary tree;
    TextLoader::LoadText(kExample, tree);
    EXPECT_EQ(Describe(tree),
              "Stars=I:12,SFX=B:true,UnlockedCharacters=L[S:'Rhino',S:'Croc'],"
              "TrackRecords=D{CityTrack1=F:75.5},Misc=D{MusicVolume=F:0.5,MusicPauseVolume=F:0.2}");
    // 0.5 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(tree["Misc"]->d()["MusicVolume"]->f(), 0.5f);
}

struct ReadCase {
    const char* name;
    const char* text;
    const char* tree;
};

// A value falls through to the next kind when it does not fit: 2147483648 is one above the int
// range and becomes a float, while 1e39 exceeds the float range and becomes a string. "a 5.0" is
// described as F:5 because the shortest form drops the zero; the letter still shows that it is a
// float. Inside a set, T_Begin is an ordinary key, and only the end line with the set's own name
// closes it. A last line of one character is dropped, whereas two characters without a value are
// an error.
const ReadCase kReadCases[] = {
    // Kinds of base values, decided int, float, bool, string in that order.
    {"int", "a 5", "a=I:5"},
    {"float with point", "a 5.0", "a=F:5"},
    {"float", "a 5.5", "a=F:5.5"},
    {"bool True", "a True", "a=B:true"},
    {"bool false", "a false", "a=B:false"},
    {"other spellings are strings", "a FALSE", "a=S:'FALSE'"},
    {"yes is a string", "a yes", "a=S:'yes'"},
    {"leading zeros", "a 007", "a=I:7"},
    {"negative int", "a -3", "a=I:-3"},
    {"plus sign", "a +4", "a=I:4"},
    {"exponent makes a float", "a 1e3", "a=F:1000"},
    {"exponent with sign", "a -2.5E-2", "a=F:-0.025"},
    {"beyond int range is a float", "a 2147483648", "a=F:2147483648"},
    {"int range ends", "a -2147483648", "a=I:-2147483648"},
    {"beyond float range is a string", "a 1e39", "a=S:'1e39'"},
    {"infinity is a string", "a inf", "a=S:'inf'"},
    {"not-a-number is a string", "a NaN", "a=S:'NaN'"},
    {"sign without digits is a string", "a -", "a=S:'-'"},
    {"inner blanks stay, trailing go", "a hello  world \t ", "a=S:'hello  world'"},
    {"value stops at a comma", "a 1,2", "a=I:1"},
    // Lists and dictionaries.
    {"mixed list", "a [1, 2.5, abc]", "a=L[I:1,F:2.5,S:'abc']"},
    {"empty list", "a []", "a=L[]"},
    {"empty list with blank", "a [ ]", "a=L[]"},
    {"list with blanks around", "a [ x ,y ]", "a=L[S:'x',S:'y']"},
    {"nested dictionary", "a [#a:1, #b:[2,3], #c:[#d:x]]", "a=D{a=I:1,b=L[I:2,I:3],c=D{d=S:'x'}}"},
    {"dictionary key twice keeps the later", "a [#k:1,#k:2]", "a=D{k=I:2}"},
    // Lines, comments, breaks.
    {"comment lines", "// top\na 1\n  // indented\n", "a=I:1"},
    {"comment after a value", "a 5 // five", "a=I:5"},
    {"single slash stays in a path", "a Textures/Kart_Texture", "a=S:'Textures/Kart_Texture'"},
    {"comment after a list", "a [1] // list", "a=L[I:1]"},
    {"crlf", "a 1\r\nb 2\r\n", "a=I:1,b=I:2"},
    {"last line without break", "a 1\nb 2", "a=I:1,b=I:2"},
    {"empty lines", "\n\na 1\n\n\r\n", "a=I:1"},
    {"empty text", "", ""},
    {"blank-only text", "  \n\t\n   ", ""},
    {"last line of one character holds nothing", "a 1\nb", "a=I:1"},
    {"key twice keeps its place and the later value", "a 1\nb 2\na 3", "a=I:3,b=I:2"},
    {"key with tab", "a\t1", "a=I:1"},
    // Sets.
    {"set", "Misc_Begin\n  x 1\nMisc_End\ny 2", "Misc=D{x=I:1},y=I:2"},
    {"indented set header and end", "  Misc_Begin\n\tx 1\n  Misc_End\n", "Misc=D{x=I:1}"},
    {"text after the header is ignored", "Misc_Begin here\nx 1\nMisc_End", "Misc=D{x=I:1}"},
    {"sets do not nest", "S_Begin\nT_Begin 1\nS_End", "S=D{T_Begin=I:1}"},
    {"set keys that start with its name", "Misc_Begin\nMiscVolume 1\nMisc_End", "Misc=D{MiscVolume=I:1}"},
    {"set replaces a key of its name", "Misc 1\nMisc_Begin\nx 2\nMisc_End", "Misc=D{x=I:2}"},
    {"set without end runs to the end", "Misc_Begin\nx 1", "Misc=D{x=I:1}"},
    {"_Begin after a comment opens nothing", "a b // X_Begin", "a=S:'b'"},
};

TEST(TextLoaderRead, Cases) {
    for (const auto& c : kReadCases) {
        // Adds the case name to a failure message, since all rows share the same check line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadDescribed(c.text), c.tree);
    }
}

TEST(TextLoaderRead, LineFeedAndCarriageReturnLineFeedReadTheSame) {
    std::string lf = kExample;
    std::string crlf;
    // Doubles each line break of the example, so the two texts differ in nothing but their line
    // endings.
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(ReadDescribed(crlf), ReadDescribed(lf));
}

// Loading merges into the given tree: Stars keeps its second place with the new value, Kept is
// untouched and New goes to the end.
TEST(TextLoaderRead, EntriesNotInTheTextStay) {
    Dictionary tree;
    tree.Set("Kept", std::make_shared<DicEntry>(1));
    tree.Set("Stars", std::make_shared<DicEntry>(2));
    TextLoader::LoadText("Stars 5\nNew 6", tree);
    EXPECT_EQ(Describe(tree), "Kept=I:1,Stars=I:5,New=I:6");
}

struct ErrorCase {
    const char* name;
    const char* text;
    const char* message;
};

// Positions count from 0: in "a [1,,2]" the second comma, where a value should start, is character
// 5. Messages that quote the text show up to ten characters before the reading position and ten
// from it on. In the clipped row the reader has passed the blank after x and stands at 19, so
// characters 9 to 28 are quoted.
const ErrorCase kErrorCases[] = {
    {"carriage return without line feed", "a 1\n\rb 2", "No Line Feed (/n) after a Carriage Return (/r)"},
    {"carriage return ends the text", "a 1\n\r", "No Line Feed (/n) after a Carriage Return (/r)"},
    {"empty identifier", ",a 1", "Failed to read identifier at character "},
    {"empty dictionary key", "a [#:1]", "Failed to read identifier at character "},
    {"set name with underscore", "My_Set_Begin", "Did not read _Begin in the following My_Set_Begin"},
    {"header with blank in the name", "My Set_Begin", "Did not read _Begin in the following My Set_Begin"},
    {"key without value", "a \nb 1", "Failed to read value at character 2"},
    {"key at the end", "ab", "Failed to read value at character 2"},
    {"value that is a comment", "a //x", "Failed to read value at character 2"},
    {"empty list element", "a [1,,2]", "Failed to read value at character 5"},
    {"dictionary entry without #", "a [#x:1, y:2]", "Did not read # in the following a [#x:1, y:2]"},
    {"dictionary entry without :", "a [#x 1]", "Did not read : in the following a [#x 1]"},
    {"list without ]", "a [1, 2", "Did not read ] in the following a [1, 2"},
    {"dictionary without ]", "a [#x:1 y", "Did not read ] in the following a [#x:1 y"},
    {"clipped to ten characters around", "abcdefghijklmn [#x 1234567890123]",
     "Did not read : in the following jklmn [#x 1234567890"},
    {"list of lists", "a [[1]]", "A list holds base values only, found [ at character 3"},
    {"list holding a dictionary", "a [1, [#b:2]]", "A list holds base values only, found [ at character 6"},
    {"open bracket at the end", "a [", "Failed to read value at character 3"},
};

TEST(TextLoaderRead, Errors) {
    for (const auto& c : kErrorCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

// The list is in the tree with both elements although its bracket never closes, so a caller that
// catches the error holds a partly loaded tree.
TEST(TextLoaderRead, EntriesBeforeAnErrorStay) {
    Dictionary tree;
    EXPECT_THROW(TextLoader::LoadText("a 1\nb [1, 2\nc 3", tree), ConfigError);
    EXPECT_EQ(Describe(tree), "a=I:1,b=L[I:1,I:2]");
}

// The first read breaks off inside both a set and a list. If that state survived, x would land in
// Misc or be misread.
TEST(TextLoaderRead, ReadAfterAnErrorStartsAfresh) {
    Dictionary broken;
    EXPECT_THROW(TextLoader::LoadText("Misc_Begin\nx [1", broken), ConfigError);
    EXPECT_EQ(ReadDescribed("x 1"), "x=I:1");
}

// Each level adds the four characters "[#k:" after the two of "a ", so the bracket that opens
// level 101 stands at 2 + 4 * 100 = 402.
TEST(TextLoaderRead, DictionariesNestAHundredLevelsAndNoDeeper) {
    auto nested = [](int aLevels) {
        std::string text = "a ";
        for (int i = 0; i < aLevels; ++i)
            text += "[#k:";
        text += "1";
        for (int i = 0; i < aLevels; ++i)
            text += "]";
        return text;
    };
    Dictionary deepest;
    EXPECT_NO_THROW(TextLoader::LoadText(nested(100), deepest));
    EXPECT_EQ(ErrorOf(nested(101)), "Dictionaries nest deeper than 100 levels at character 402");
}

} // namespace
} // namespace game

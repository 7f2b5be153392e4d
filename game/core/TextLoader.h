// Reader and writer of the game's configuration text format (nested key/value lines, sets, lists,
// dictionaries).
#pragma once

#include "game/core/DicEntry.h"
#include "game/core/Dictionary.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// All state is class-level, so one read or write runs at a time, on the main thread, and neither may start
// while another runs. Errors are ConfigErrors with fixed messages; entries read before an error stay in the
// target.
class TextLoader {
public:
    // Never instantiated: "There's no need to create an instance of this class. Use TextLoader.loadText
    // instead." Deleting the constructor turns that run-time failure into a compile-time one.
    TextLoader() = delete;

    // Parses the text and assigns every entry into the target; entries the text does not name stay.
    static void LoadText(std::string_view aText, Dictionary& aTarget);
    // The line (from 1) where the last read stopped: after a reader error, the line of the error.
    static int CurrentLine();
    // Text of the entries named by the dictionary's own "SaveList" (a LIST of STRING nodes), in that order.
    static std::string SaveText(const Dictionary& aDictionary);
    // Text of the named entries, in list order. A name missing from the dictionary is logged and skipped.
    static std::string SaveText(const Dictionary& aDictionary, const std::vector<std::string>& aKeys);

private:
    // Dictionaries may nest this deep; deeper text is an error rather than a stack overflow.
    static constexpr int kMaxNesting = 100;

    static void pParseLine();
    static void pParseEntry(Dictionary& aContainer);
    static void pParseValue(Dictionary& aContainer, std::string aKey, int aNesting);
    static void pParseList(Dictionary& aContainer, std::string aKey);
    static void pParseDict(Dictionary& aContainer, std::string aKey, int aNesting);
    static std::shared_ptr<DicEntry> pGetBaseValue();
    static std::string pGetIdentifier(std::optional<char> aStopCharacter = std::nullopt);
    static void pReadString(std::string_view anExpected);
    static void pSkipWhiteSpace();
    static void pSkipUntilNewLine();
    static bool pTestForNewLine();
    static bool pTestForStringWithinLine(std::string_view aString);
    static bool pStartsWith(std::string_view aString);
    static bool pAt(char aChar);

    static void pSaveMainProp(const std::string& aKey, const DicEntry& aNode);
    static void pSaveProp(const DicEntry& aNode);
    static void pSaveDict(const Dictionary& aDictionary);
    static void pSaveList(const EntryList& aList);
    static void pSaveBaseProp(const DicEntry& aNode);

    // The dictionary being filled (set only while a read runs).
    static inline Dictionary* pDictionaryVar = nullptr;
    // The open set's name; empty outside a set.
    static inline std::string pCurrentParseSetName;
    static inline std::string pText;
    // Index of the current character of pText.
    static inline std::size_t pProgress = 0;
    static inline std::size_t pTextLength = 0;
    // The text being written.
    static inline std::string pSaveString;
};

} // namespace game

// Configuration text reader and writer. Positions index bytes of pText; every look-ahead is bounds-checked.
#include "game/core/TextLoader.h"

#include "game/core/ConfigError.h"
#include "game/core/Debug.h"
#include "game/core/InvariantNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace game {

namespace {

// Line breaks are not blanks: they end an entry, so skipping blanks stays within the line.
bool IsBlank(char aChar) {
    return aChar == ' ' || aChar == '\t';
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Reader

int TextLoader::CurrentLine() {
    // pText and pProgress keep their values after a read, even one that threw, which is what lets
    // a caller ask for the line afterwards. In "a 1\nb 2" with pProgress at 5, one break lies
    // before it, so the line is 2.
    const std::size_t end = std::min(pProgress, pText.size());
    return 1 + static_cast<int>(
                   std::count(pText.begin(), pText.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

void TextLoader::LoadText(std::string_view aText, Dictionary& aTarget) {
    pDictionaryVar = &aTarget;
    // A read that threw, or whose text ended inside a set, leaves the name behind; without this
    // the next text's first lines would be taken for that set's entries.
    pCurrentParseSetName.clear();
    pText.assign(aText);
    pProgress = 0;
    pTextLength = pText.size();
    try {
        // Each pass must move pProgress on or throw, or the loop would not end. pSkipUntilNewLine
        // sees to it, as it takes at least one character whenever one is left.
        while (pProgress < pTextLength)
            pParseLine();
    } catch (...) {
        // pProgress is left where it stopped, because CurrentLine counts from it once the error
        // has reached the caller.
        pDictionaryVar = nullptr;
        throw;
    }
    // The target belongs to the caller; no pointer to it outlives the read.
    pDictionaryVar = nullptr;
}

void TextLoader::pParseLine() {
    pSkipWhiteSpace();
    if (!pTestForNewLine() && !pStartsWith("//")) {
        // The set name is the parser's only state between lines. While it is empty a line either
        // opens a set or is an entry of the target itself; otherwise the line closes the set or is
        // an entry of the set's dictionary.
        if (pCurrentParseSetName.empty()) {
            if (pTestForStringWithinLine("_Begin")) {
                // Stops at the first underscore, so a set's name can hold none: "Karts_Begin"
                // gives "Karts", while "My_Set_Begin" gives "My" and then fails on "_Set".
                std::string setName = pGetIdentifier('_');
                pReadString("_Begin");
                pDictionaryVar->Set(setName, std::make_shared<DicEntry>(std::make_shared<Dictionary>()));
                pCurrentParseSetName = std::move(setName);
            } else {
                pSkipWhiteSpace();
                // A last line of one character (or of blanks) holds no entry.
                if (pProgress + 1 == pTextLength) {
                    // pSkipWhiteSpace halts on the last character even if it is a blank, so a text
                    // with trailing blanks ends here instead of failing in pGetIdentifier.
                    pProgress = pTextLength;
                    return;
                }
                pParseEntry(*pDictionaryVar);
            }
        } else if (std::string setEnd = pCurrentParseSetName + "_End"; pStartsWith(setEnd)) {
            // Only the open set's own name closes it; a line with another set's ending is parsed
            // as an entry.
            pProgress += setEnd.size();
            pCurrentParseSetName.clear();
        } else {
            pParseEntry((*pDictionaryVar)[pCurrentParseSetName]->d());
        }
    }
    // Whatever follows the value on its line is dropped, be it a comment or more text: "a 1,2"
    // outside a list stores 1 and skips ",2".
    pSkipUntilNewLine();
}

void TextLoader::pParseEntry(Dictionary& aContainer) {
    std::string key = pGetIdentifier();
    pSkipWhiteSpace();
    pParseValue(aContainer, std::move(key), 0);
}

void TextLoader::pParseValue(Dictionary& aContainer, std::string aKey, int aNesting) {
    // The first characters choose the kind: "[#" a dictionary, "[" a list, all else a base value.
    // The # must follow the bracket directly, since "[ #" is read as a list.
    if (!pAt('[')) {
        aContainer.Set(std::move(aKey), pGetBaseValue());
    } else if (pProgress + 1 < pTextLength && pText[pProgress + 1] == '#') {
        pParseDict(aContainer, std::move(aKey), aNesting + 1);
    } else {
        pParseList(aContainer, std::move(aKey));
    }
}

void TextLoader::pParseList(Dictionary& aContainer, std::string aKey) {
    ++pProgress;
    auto list = std::make_shared<EntryList>();
    // The entry shares the list and is stored before the list is filled, so items read before an
    // error stay in the target.
    aContainer.Set(std::move(aKey), std::make_shared<DicEntry>(list));
    pSkipWhiteSpace();
    // "[]" is a valid, empty list. A dictionary has no such form, as pParseDict asks for a #
    // first.
    if (!pAt(']')) {
        while (true) {
            pSkipWhiteSpace();
            // Without this test pGetBaseValue would take the bracket as the start of a string,
            // since [ does not end a value.
            if (pAt('['))
                throw ConfigError("A list holds base values only, found [ at character " +
                                  std::to_string(pProgress));
            // Throws when nothing stands here, so "[1,]" is an error. A line break ends a value
            // too, which keeps a list on one line.
            list->push_back(pGetBaseValue());
            pSkipWhiteSpace();
            if (!pAt(',')) break;
            ++pProgress;
        }
    }
    pSkipWhiteSpace();
    pReadString("]");
}

void TextLoader::pParseDict(Dictionary& aContainer, std::string aKey, int aNesting) {
    // An entry's outermost dictionary counts as level 1, so 100 levels are read and the 101st
    // throws before it is stored.
    if (aNesting > kMaxNesting)
        throw ConfigError("Dictionaries nest deeper than " + std::to_string(kMaxNesting) +
                          " levels at character " + std::to_string(pProgress));
    ++pProgress;
    auto dictionary = std::make_shared<Dictionary>();
    aContainer.Set(std::move(aKey), std::make_shared<DicEntry>(dictionary));
    // One pass per "#key:value" pair. "[#a:1,#b:[2,3]]" stores a as 1, goes on at the comma,
    // stores b as a list, and leaves at the last bracket. The value goes back through pParseValue,
    // which is how dictionaries nest.
    while (true) {
        pSkipWhiteSpace();
        pReadString("#");
        std::string entryKey = pGetIdentifier(':');
        pSkipWhiteSpace();
        pReadString(":");
        pSkipWhiteSpace();
        pParseValue(*dictionary, std::move(entryKey), aNesting);
        pSkipWhiteSpace();
        if (!pAt(',')) break;
        ++pProgress;
    }
    pSkipWhiteSpace();
    pReadString("]");
}

std::shared_ptr<DicEntry> TextLoader::pGetBaseValue() {
    std::size_t start = pProgress;
    while (pProgress < pTextLength) {
        char current = pText[pProgress];
        // Comma and closing bracket end a value everywhere, not just inside lists, so a string in
        // this format can hold neither.
        if (current == '\n' || current == '\r' || current == ',' || current == ']') break;
        // A comment may follow a value directly, so no value can contain "//": "a//b" is read as
        // "a".
        if (pStartsWith("//")) break;
        ++pProgress;
    }
    if (pProgress == start) throw ConfigError("Failed to read value at character " + std::to_string(start));

    // Trailing blanks are dropped; the first character always stays.
    std::string_view value(pText.data() + start, pProgress - start);
    while (value.size() > 1 && IsBlank(value.back()))
        value.remove_suffix(1);

    // The order decides the kind: whole numbers are tried before floats so that 3 stays an INT
    // while 3.0 becomes a FLOAT, and what fits no earlier kind is kept as a string.
    if (auto integer = InvariantNumbers::ParseInt(value)) return std::make_shared<DicEntry>(*integer);
    if (auto number = InvariantNumbers::ParseFloat(value)) return std::make_shared<DicEntry>(*number);
    if (value == "true" || value == "True") return std::make_shared<DicEntry>(true);
    if (value == "false" || value == "False") return std::make_shared<DicEntry>(false);
    return std::make_shared<DicEntry>(std::string(value));
}

std::string TextLoader::pGetIdentifier(std::optional<char> aStopCharacter) {
    std::size_t start = pProgress;
    while (pProgress < pTextLength) {
        char current = pText[pProgress];
        // An empty optional equals no character, so without a stop character only blanks and
        // commas end the identifier.
        if (IsBlank(current) || current == ',' || current == aStopCharacter) break;
        ++pProgress;
    }
    if (pProgress == start) throw ConfigError("Failed to read identifier at character ");
    return pText.substr(start, pProgress - start);
}

void TextLoader::pReadString(std::string_view anExpected) {
    for (char expected : anExpected) {
        // Matched characters are consumed one by one, so after a failure pProgress stands on the
        // first character that differs.
        if (pAt(expected)) {
            ++pProgress;
            continue;
        }
        // The index is unsigned, so it is compared before subtracting. At index 4 of a
        // 12-character text the message quotes characters 0 to 11.
        std::size_t from = pProgress >= 10 ? pProgress - 10 : 0;
        std::size_t to = std::min(pTextLength, pProgress + 10);
        throw ConfigError("Did not read " + std::string(anExpected) + " in the following " +
                          pText.substr(from, to - from));
    }
}

void TextLoader::pSkipWhiteSpace() {
    // Stops on the last character even when it is a blank.
    while (pProgress + 1 < pTextLength && IsBlank(pText[pProgress]))
        ++pProgress;
}

void TextLoader::pSkipUntilNewLine() {
    while (pProgress < pTextLength && pText[pProgress] != '\r' && pText[pProgress] != '\n')
        ++pProgress;
    // Both steps together take "\r\n" as one break; for a bare "\n" only the second one moves.
    if (pAt('\r')) ++pProgress;
    if (pProgress < pTextLength) ++pProgress;
}

// Only looks: the break stays in place for pSkipUntilNewLine, which ends each parsed line.
bool TextLoader::pTestForNewLine() {
    if (pAt('\n')) return true;
    if (!pAt('\r')) return false;
    if (pProgress + 1 < pTextLength && pText[pProgress + 1] == '\n') return true;
    throw ConfigError("No Line Feed (/n) after a Carriage Return (/r)");
}

bool TextLoader::pTestForStringWithinLine(std::string_view aString) {
    // The rest of the line, ending before a line break or after the first "/" of a "//" pair.
    std::size_t end = pProgress;
    while (end < pTextLength && pText[end] != '\n' && pText[end] != '\r') {
        bool commentFollows = pText[end] == '/' && end + 1 < pTextLength && pText[end + 1] == '/';
        ++end;
        if (commentFollows) break;
    }
    // The search is cut to this line, or a "_Begin" further down the text would turn a plain entry
    // into a set.
    return std::string_view(pText).substr(pProgress, end - pProgress).find(aString) != std::string_view::npos;
}

bool TextLoader::pStartsWith(std::string_view aString) {
    // At the end of the text the rest is empty and the answer false; pProgress must not lie past
    // the end, where substr throws.
    return std::string_view(pText).substr(pProgress).starts_with(aString);
}

bool TextLoader::pAt(char aChar) {
    return pProgress < pTextLength && pText[pProgress] == aChar;
}

// ---------------------------------------------------------------------------------------------------------
// Writer

std::string TextLoader::SaveText(const Dictionary& aDictionary) {
    auto saveList = aDictionary.TryGet("SaveList");
    if (!saveList) throw ConfigError("TextLoader::saveText, no save list was given or found");
    std::vector<std::string> keys;
    for (const auto& keyNode : saveList->l())
        keys.push_back(keyNode->s());
    return SaveText(aDictionary, keys);
}

std::string TextLoader::SaveText(const Dictionary& aDictionary, const std::vector<std::string>& aKeys) {
    // Clears what an earlier write left, including the partial text of one that threw.
    pSaveString.clear();
    for (const auto& key : aKeys) {
        if (auto node = aDictionary.TryGet(key)) {
            pSaveMainProp(key, *node);
        } else {
            Debug::LogError("TextLoader::saveText, property " + key +
                            " was not found in given dictionary! Saving of this property is skipped.");
        }
    }
    return pSaveString;
}

void TextLoader::pSaveMainProp(const std::string& aKey, const DicEntry& aNode) {
    pSaveString += aKey;
    pSaveString += ' ';
    pSaveProp(aNode);
    // The line feed is required: pTestForNewLine throws on a carriage return that stands alone.
    pSaveString += "\r\n";
}

void TextLoader::pSaveProp(const DicEntry& aNode) {
    if (aNode.type == EntryType::DICT)
        pSaveDict(aNode.d());
    else if (aNode.type == EntryType::LIST)
        pSaveList(aNode.l());
    else
        pSaveBaseProp(aNode);
}

void TextLoader::pSaveDict(const Dictionary& aDictionary) {
    // "[]" would be read back as an empty list, so an empty dictionary has no text that keeps its
    // kind.
    if (aDictionary.empty())
        throw ConfigError("Attempted to write an empty dictionary, this is currently not possible.");
    pSaveString += '[';
    bool first = true;
    for (const auto& [key, node] : aDictionary) {
        if (!first) pSaveString += ',';
        first = false;
        pSaveString += '#';
        pSaveString += key;
        pSaveString += ':';
        pSaveProp(*node);
    }
    pSaveString += ']';
}

// The reader accepts base values only within a list, so a list meant to be read again must hold no
// list or dictionary.
void TextLoader::pSaveList(const EntryList& aList) {
    pSaveString += '[';
    bool first = true;
    for (const auto& node : aList) {
        if (!first) pSaveString += ',';
        first = false;
        pSaveProp(*node);
    }
    pSaveString += ']';
}

void TextLoader::pSaveBaseProp(const DicEntry& aNode) {
    switch (aNode.type) {
    case EntryType::BOOL:
        pSaveString += aNode.b() ? "true" : "false";
        return;
    case EntryType::INT:
        pSaveString += InvariantNumbers::FormatInt(aNode.i());
        return;
    case EntryType::FLOAT: {
        std::string number = InvariantNumbers::FormatFloat(aNode.f());
        // A point (or an exponent) makes the reader take the number for a float again: 3 is written 3.0.
        if (std::isfinite(aNode.f()) && number.find_first_of(".E") == std::string::npos) number += ".0";
        pSaveString += number;
        return;
    }
    case EntryType::STRING:
        // Written without quotes, so on reading the text alone decides the kind: the string "12"
        // comes back as an INT.
        pSaveString += aNode.s();
        return;
    // pSaveProp sends these two to their own writers; they are listed so that the switch names
    // each kind, and would end in the error below.
    case EntryType::DICT:
    case EntryType::LIST:
        break;
    }
    throw ConfigError("TextLoader::saveText, cannot write a node of unknown type");
}

} // namespace game

// Configuration nodes: accessors that never convert, writes that keep the kind, the shallow copy, key order.
#include "game/core/DicEntry.h"

#include "game/core/ConfigError.h"
#include "game/core/Dictionary.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace game {
namespace {

// Builds configuration nodes of each kind and checks what reading, writing and copying do to them,
// then how Dictionary orders and finds its keys. NodeOf makes a valid node of a given kind, or
// null for a value outside the six, and the accessor table pairs each kind with its reader and
// error text; crossing the two covers all 36 combinations. Failures are expected as ConfigError.
// Containers sit behind shared pointers, which is why the copy tests look for changes that reach
// the original node.
std::shared_ptr<DicEntry> NodeOf(EntryType aType) {
    switch (aType) {
    case EntryType::BOOL:
        return std::make_shared<DicEntry>(true);
    case EntryType::INT:
        return std::make_shared<DicEntry>(7);
    case EntryType::FLOAT:
        return std::make_shared<DicEntry>(7.5f);
    case EntryType::STRING:
        return std::make_shared<DicEntry>("seven");
    case EntryType::DICT:
        return std::make_shared<DicEntry>(std::make_shared<Dictionary>());
    case EntryType::LIST:
        return std::make_shared<DicEntry>(std::make_shared<EntryList>());
    }
    // Reached only for a value that is none of the kinds above. With no default label, the
    // compiler can still warn when a new kind has no case.
    return nullptr;
}

// One typed reader, the kind it accepts, and the exact error text it must give for each other
// kind.
struct Accessor {
    EntryType kind;
    const char* message;
    std::function<void(const DicEntry&)> read;
};

const Accessor kAccessors[] = {
    {EntryType::BOOL, "Got uninitialized boolean", [](const DicEntry& n) { (void)n.b(); }},
    {EntryType::INT, "Got uninitialized int", [](const DicEntry& n) { (void)n.i(); }},
    {EntryType::FLOAT, "Got uninitialized float", [](const DicEntry& n) { (void)n.f(); }},
    {EntryType::STRING, "Got uninitialized string", [](const DicEntry& n) { (void)n.s(); }},
    {EntryType::DICT, "Got uninitialized dictionary", [](const DicEntry& n) { (void)n.d(); }},
    {EntryType::LIST, "Got uninitialized list", [](const DicEntry& n) { (void)n.l(); }},
};

// Loops over the kinds use this list, so a kind missing here goes untested without any failure.
const EntryType kKinds[] = {EntryType::BOOL,   EntryType::INT,  EntryType::FLOAT,
                            EntryType::STRING, EntryType::DICT, EntryType::LIST};

TEST(DicEntry, EveryAccessorReadsOnlyItsOwnKind) {
    for (const auto& accessor : kAccessors) {
        for (EntryType kind : kKinds) {
            auto node = NodeOf(kind);
            // Names the pair being tried, since a failure inside the nested loops would otherwise
            // not say which reader met which node.
            SCOPED_TRACE(std::string(accessor.message) + " on kind " +
                         std::to_string(static_cast<int>(kind)));
            if (kind == accessor.kind) {
                EXPECT_NO_THROW(accessor.read(*node));
                continue;
            }
            // Caught by hand instead of with EXPECT_THROW so that the message can be compared. If
            // the read returns, ADD_FAILURE records it and the loop goes on with the next kind.
            try {
                accessor.read(*node);
                ADD_FAILURE() << "read did not fail";
            } catch (const ConfigError& error) {
                EXPECT_STREQ(error.what(), accessor.message);
            }
        }
    }
}

TEST(DicEntry, ConstructorsSetKindAndSlot) {
    EXPECT_EQ(DicEntry(true).b(), true);
    EXPECT_EQ(DicEntry(-12).i(), -12);
    EXPECT_EQ(DicEntry(0.25f).f(), 0.25f);
    // A string literal converts to bool more readily than to std::string, so this also guards
    // against the bool constructor taking it; s() would then throw.
    EXPECT_EQ(DicEntry("Rhino").s(), "Rhino");
    EXPECT_EQ(DicEntry(std::string("Croc")).type, EntryType::STRING);
}

TEST(DicEntry, WritingThroughAnotherKindKeepsTheKindAndTheValue) {
    DicEntry node(3);
    // These three writes do not throw, and they leave the node an INT holding 3; even f() still
    // fails after 9.5 was written through it.
    node.f(9.5f);
    node.s("nine");
    node.b(true);
    EXPECT_EQ(node.type, EntryType::INT);
    EXPECT_EQ(node.i(), 3);
    EXPECT_THROW((void)node.f(), ConfigError);

    node.i(4);
    EXPECT_EQ(node.i(), 4);
}

TEST(DicEntry, ContainerWithoutObjectReadsAsUninitialized) {
    // The pointers are empty but typed, so the nodes are containers with nothing behind them.
    // Reading must throw, not hand out a reference to no object.
    DicEntry dictionary(std::shared_ptr<Dictionary>{});
    DicEntry list(std::shared_ptr<EntryList>{});
    EXPECT_THROW((void)dictionary.d(), ConfigError);
    EXPECT_THROW((void)list.l(), ConfigError);
}

TEST(DicEntry, CopySharesContainersAndCopiesBaseValues) {
    auto inner = std::make_shared<Dictionary>();
    DicEntry dictionaryNode(inner);
    DicEntry dictionaryCopy(dictionaryNode);
    // The copy's dictionary is the same object as the original's, so a key added through one
    // appears in the other; the list below behaves alike.
    dictionaryCopy.d().Set("Added", std::make_shared<DicEntry>(1));
    EXPECT_TRUE(dictionaryNode.d().ContainsKey("Added"));

    auto items = std::make_shared<EntryList>();
    DicEntry listNode(items);
    DicEntry listCopy(listNode);
    listCopy.l().push_back(std::make_shared<DicEntry>(2));
    EXPECT_EQ(listNode.l().size(), 1u);

    DicEntry text("Dog");
    DicEntry textCopy(text);
    // A base value belongs to its own node: the copy becomes "Cat" while the original stays "Dog".
    textCopy.s("Cat");
    EXPECT_EQ(text.s(), "Dog");
    EXPECT_EQ(textCopy.type, EntryType::STRING);
}

TEST(DicEntry, CopyOfUnknownKindFails) {
    for (int bad : {0, 7, -1}) {
        DicEntry broken(1);
        // The node is built valid and its public type is overwritten afterwards, since no
        // constructor yields an unknown kind.
        broken.type = static_cast<EntryType>(bad);
        try {
            DicEntry copy(broken);
            ADD_FAILURE() << "copy of kind " << bad << " did not fail";
        } catch (const ConfigError& error) {
            EXPECT_STREQ(error.what(), "Copy constructor: unknown type");
        }
    }
}

TEST(DicEntry, OnlyContainersAreComplex) {
    for (EntryType kind : kKinds)
        EXPECT_EQ(NodeOf(kind)->IsComplexProp(), kind == EntryType::DICT || kind == EntryType::LIST);
}

TEST(Dictionary, IteratesInFirstInsertionOrderAndReplacesInPlace) {
    Dictionary dictionary;
    dictionary.Set("Stars", std::make_shared<DicEntry>(1));
    dictionary.Set("SFX", std::make_shared<DicEntry>(true));
    dictionary.Set("Misc", std::make_shared<DicEntry>(2));
    // Setting Stars again replaces its value, 1 by 3, but keeps its first place, so the order is
    // unchanged and the size stays 3.
    dictionary.Set("Stars", std::make_shared<DicEntry>(3));

    std::string order;
    for (const auto& [key, node] : dictionary)
        order += key + " ";
    EXPECT_EQ(order, "Stars SFX Misc ");
    EXPECT_EQ(dictionary.size(), 3u);
    EXPECT_EQ(dictionary["Stars"]->i(), 3);
}

TEST(Dictionary, KeysAreCaseSensitiveAndMissingKeysAreReported) {
    Dictionary dictionary;
    dictionary.Set("Misc", std::make_shared<DicEntry>(1));
    EXPECT_TRUE(dictionary.ContainsKey("Misc"));
    EXPECT_FALSE(dictionary.ContainsKey("misc"));
    // For a key that may be absent TryGet returns null, while the index operator throws; neither
    // adds an entry.
    EXPECT_EQ(dictionary.TryGet("misc"), nullptr);
    EXPECT_THROW((void)dictionary["misc"], ConfigError);
}

} // namespace
} // namespace game

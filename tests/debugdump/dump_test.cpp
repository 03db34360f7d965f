/*
 * Calls yDumpObjectData as a debugger would and compares the records that it writes as debug
 * output. linesOf catches the raw lines through an exception handler and the shared variable
 * caught, and dump joins their payloads into one record with the address and the quotes replaced.
 * Later tests pass it null, forbidden and damaged objects, for which the answer has to be an error
 * record instead of a crash.
 */
#include "support/arithmetic.h"
#include "support/messages.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/core/map.h>
#include <tovrane/core/private/hash_data.h>
#include <tovrane/core/private/list_data.h>
#include <tovrane/core/private/vector_data.h>
#include <tovrane/core/set.h>
#include <tovrane/core/vector.h>
#include <tovrane/debugdump/dump.h>
#include <tovrane/io/dir.h>
#include <tovrane/object/timer.h>
#include <tovrane/object/variant.h>

#include <algorithm>
#include <cstring>

#include <windows.h>

namespace Tovrane::test {
namespace {

using Lines = std::vector<std::string>;

// Filled by the handler, which gets no argument of its own to write to, and emptied by linesOf.
// Calls from two threads at once would mix their lines.
Lines caught;

LONG CALLBACK catchDebugOutput(EXCEPTION_POINTERS *exception)
{
    // OutputDebugString raises this exception with the text's address as its second parameter.
    // Other exceptions, such as an access violation, must go on to the handlers meant for them.
    if (exception->ExceptionRecord->ExceptionCode != DBG_PRINTEXCEPTION_C)
        return EXCEPTION_CONTINUE_SEARCH;
    caught.push_back(
        reinterpret_cast<const char *>(exception->ExceptionRecord->ExceptionInformation[1]));
    // Marks the exception as handled, so the call that raised it returns and the dump goes on to
    // its next line.
    return EXCEPTION_CONTINUE_EXECUTION;
}

Lines linesOf(const char *type, const void *address, std::string inner = "", int version = 2)
{
    void *const handler = AddVectoredExceptionHandler(TRUE, catchDebugOutput);
    // 7 is the token that comes back in each line's mark, "v" becomes the iname, and "e" is the
    // start of expressions such as e.d->array[0].
    yDumpObjectData(version, 7, type, "v", "e", inner.data(), address, true);
    RemoveVectoredExceptionHandler(handler);
    return std::exchange(caught, {});
}

void replaceAll(std::string &text, const std::string &before, const std::string &after)
{
    // The search goes on behind the inserted text, so a replacement that contains `before` is not
    // replaced again. `before` must not be empty.
    for (std::size_t at = 0; (at = text.find(before, at)) != text.npos; at += after.size())
        text.replace(at, before.size(), after);
}

std::string addressText(const void *address)
{
    // Room for "0x", 16 digits and the final zero, 19 characters with 64-bit pointers.
    char text[20];
    ysnprintf(text, sizeof text, "0x%0*llX", int(2 * sizeof address), yuint64(yuintptr(address)));
    return text;
}

/// Returns the record, with "@" for its address and "`" for double quotes.
std::string dump(const char *type, const void *address, const std::string &inner = "")
{
    std::string record;
    for (const std::string &line : linesOf(type, address, inner)) {
        // The mark takes 8 characters, then come the payload's length, a comma and the payload.
        // "@@RXK#7#1,x\n" therefore adds just "x", and the closing line with "done" has another
        // mark and is skipped.
        if (line.starts_with("@@RXK#7#"))
            record += line.substr(line.find(',') + 1, std::stoi(line.substr(8)));
    }
    // Replaced only after joining, because an address may be split between two chunks.
    replaceAll(record, addressText(address), "@");
    std::ranges::replace(record, '"', '`');
    return record;
}

int countOf(const std::string &text, const char *piece)
{
    return YByteArray(text.c_str()).count(piece);
}

std::string internalError(const std::string &type)
{
    return "iname=`v`,addr=`@`,value=`<internal error>`,type=`" + type + "`,numchild=`0`";
}

TEST(Dump, CutsARecordIntoChunksOf900)
{
    const YString empty;
    // The length of a record whose value is empty. Every x adds one character, so 900 - overhead
    // of them fill a chunk exactly.
    const int overhead = std::stoi(linesOf("YString", &empty)[0].substr(8));
    const YString full(900 - overhead, u'x'), over = full + u'x';
    const Lines lines = linesOf("YString", &full);
    // A full chunk is still followed by an empty one and then by the closing line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("@@RXK#7#900,iname="));
    EXPECT_EQ(lines[1] + lines[2], "@@RXK#7#0,\n@@RXK/7/done\n");
    // One more x pushes the record's last character, the closing quote, into a second chunk.
    EXPECT_EQ(linesOf("YString", &over).at(1), "@@RXK#7#1,\"\n");
}

TEST(Dump, AnswersOnlyProtocolVersion2)
{
    MessageCatcher catcher;
    EXPECT_EQ(linesOf("YString", nullptr, "", 1), Lines());
    EXPECT_EQ(linesOf("YString", nullptr, "", 3), Lines());
    // One message for two calls: version 1 is turned down silently, without even a closing line.
    EXPECT_EQ(catcher.take(), Messages{"Unsupported protocol version 3 "});
}

TEST(Dump, EscapesStringsAndCutsLongLists)
{
    const YString text = u"a\"\\\t\u00e9"_y;
    EXPECT_EQ(
        dump("YString", &text),
        R"(iname=`v`,addr=`@`,value=`\`a\u0022\u005c\u0009\u00e9\``,type=`YString`,numchild=`0`)");

    // 149 commas separate 150 empty strings. The record gives the full count but describes only
    // the first 100, up to [99], and then adds an entry marked incomplete.
    const YStringList list = YString(149, u',').split(u',');
    const std::string record = dump("YStringList", &list);
    EXPECT_TRUE(
        record.starts_with("iname=`v`,addr=`@`,value=`<150 "
                           "items>`,valuedisabled=`true`,numchild=`150`,children=[{name=`[0]`,"));
    EXPECT_TRUE(record.ends_with(
        R"({name=`[99]`,value=`\`\``,type=`YString`,numchild=`0`},{value=`<incomplete>`,type=` `,numchild=`0`}])"));
}

TEST(Dump, DescribesElementsByExpressions)
{
    const YVector<int> vector = {5};
    EXPECT_EQ(dump("YVector", &vector, "int"),
              "iname=`v`,addr=`@`,value=`<1 items>`,valuedisabled=`true`,numchild=`1`,"
              "children=[{name=`[0]`,exp=`(e.d->array[0])`,type=`int`}]");

    const YList<int> list = {5, 6};
    EXPECT_EQ(countOf(dump("YList", &list, "int"),
                      (":(*(int*)(" + addressText(&list.at(1)) + ")))`,type=`int`}]").c_str()),
              1);

    const YSet<int> set = {1, 2};
    const std::string record = dump("YSet", &set, "int");
    // The set reports 4 children for its 2 elements, yet gives only two node expressions.
    EXPECT_EQ(countOf(record, "numchild=`4`"), 1);
    EXPECT_EQ(countOf(record, "exp=`(('YHashNode<int,YHashDummyValue>'*)0x"), 2);

    const YMap<int, int> map = {{1, 2}};
    // A map node is addressed by its links, which lie directly behind the value, so one step past
    // the value reaches them.
    const void *const links = &map.constBegin().value() + 1;
    EXPECT_EQ(dump("YMap", &map, "int@int"),
              "iname=`v`,addr=`@`,value=`<1 items>`,numchild=`1`,children=[{name=`[0]`,"
              "type=`YMap<int,int>::Node`,exp=`*('YMap<int,int>::Node'*)"
                  + addressText(links) + "`}]");
    // The key and the value lie in front of the links, so both expressions go back by the size of
    // the node.
    EXPECT_EQ(countOf(dump("YMap::Node", links, "K@V"), "-sizeof('YMap<K,V>::Node')+(char*)@)`}"),
              2);
}

TEST(Dump, LocatesTheMembersOfAHashNode)
{
    const YHashNode<int, int> node(1, 2);
    // The inner type has no '@', so the value's type stays empty. The offset for a double is left
    // to the debugger as an expression.
    EXPECT_EQ(countOf(dump("YHashNode", &node, "double"),
                      "type=``,exp=`*(*)((size_t)&(('YHashNode<double, >'*)0)->value+(char*)@)`"),
              1);
    // The offsets 4 and 8 hold only with pointers of 4 bytes.
    if (sizeof(void *) == 4) {
        EXPECT_EQ(dump("YHashNode", &node, "int@V"),
                  "iname=`v`,addr=`@`,value=``,numchild=`2`,children=["
                  "{name=`key`,type=`int`,exp=`*(int*)(((sizeof(V)>4)?4:4)+(char*)@)`},"
                  "{name=`value`,type=`V`,exp=`*(V*)(((sizeof(V)>4)?8:8)+(char*)@)`}]");
    }
}

TEST(Dump, DescribesObjectsAndTheirProperties)
{
    const YTimer timer(nullptr, "t");
    EXPECT_EQ(
        dump("YObject", &timer),
        R"(iname=`v`,addr=`@`,value=`@`,type=`YObject`,numchild=`4`,children=[)"
        R"({name=`objectName`,value=`\`t\``,type=`YString`,numchild=`0`},)"
        R"({name=`properties`,exp=`*(class YObject*)@`,type=`YPropertyList`,value=`<4 items>`,numchild=`4`},)"
        R"({name=`children`,exp=`((class YObject*)@)->children()`,type=`YList<YObject *>`,value=`<0 items>`,numchild=`0`},)"
        R"({name=`parent`,exp=`((class YObject*)@)->parent()`,type=`YObject *`,numchild=`0`}])");
    EXPECT_TRUE(
        dump("YPropertyList", &timer)
            .starts_with("iname=`v`,addr=`<synthetic>`,type=`YObject`,numchild=`4`,children=["
                         "{name=`active`,value=`false`,numchild=`0`,type=`bool`,numchild=`1`},{"
                         "name=`interval`,value=`0`,"));
}

TEST(Dump, DescribesValuesThroughTheirMembers)
{
    const YVariant text("ab"), invalid, list(YStringList{"a", "b"});
    EXPECT_EQ(dump("YVariant", &text),
              "iname=`v`,addr=`@`,value=`(YString) `ab``,type=`YVariant`,numchild=`1`,"
              "children=[{name=`value`,value=``ab``,type=`YString`,numchild=`0`}]");
    EXPECT_EQ(countOf(dump("YVariant", &invalid), "value=`() <invalid>`"), 1);
    // A list inside a variant is described by an expression that leads to its data, not by a value
    // as the text above is.
    EXPECT_TRUE(
        dump("YVariant", &list).ends_with(")->d.data.c`,type=`YStringList`,numchild=`2`}]"));

    const YDir dir;
    const YFileInfo info("missing.tar.gz"), none;
    const YDateTime time(YDate(2000, 1, 2), YTime(3, 4, 5)), null;
    EXPECT_EQ(countOf(dump("YDir", &dir), "{name="), 2);
    // An info without a file, like the null time below, must still list its full set of members.
    EXPECT_EQ(countOf(dump("YFileInfo", &none), "{name="), 31);
    EXPECT_EQ(countOf(dump("YFileInfo", &info), R"({name=`completeSuffix`,value=`\`tar.gz\``)"), 2);
    EXPECT_EQ(countOf(dump("YDateTime", &null), "{name="), 9);
    EXPECT_EQ(countOf(dump("YDateTime", &time),
                      R"x({name=`toString_(ISO)`,value=`\`2000-01-02T03:04:05\``)x"),
              1);
}

TEST(Dump, WritesARealUnderEachOfTheCallersSettingsAsUnderPlainOnes)
{
    // Too small for a normal double, so a caller's setting that flushes such numbers to zero would
    // change the text.
    const YVariant real(1e-320);
    const std::string plain = dump("YVariant", &real);
    EXPECT_EQ(countOf(plain, "value=`(double) 9.99989e-321`"), 1) << plain;
    for (const auto &[name, settings] : eachCallerSetting()) {
        std::string record;
        // The dump must neither be influenced by the caller's settings nor leave them changed.
        EXPECT_EQ(settingsAfter(settings, [&] { record = dump("YVariant", &real); }), settings)
            << name;
        EXPECT_EQ(record, plain) << name;
    }
}

TEST(Dump, RefusesWildAddressesAndUnknownRequests)
{
    // Holds no bytes, so its address already lies in memory that cannot be read.
    const GuardedBytes nothing("");
    const void *const forbidden = nothing.data();
    // Readable itself, but whatever pointer is taken from it leads to forbidden memory. This
    // reaches the checks behind the first one.
    const void *const wild[4] = {forbidden, forbidden, forbidden, forbidden};
    for (const std::string type : {"YString", "YStringList", "YList", "YVector", "YSet", "YHash",
                                   "YHashNode", "YMap", "YMap::Node", "YObject", "YPropertyList",
                                   "YDir", "YFileInfo", "YDateTime", "YVariant", "", "ystring"}) {
        EXPECT_EQ(dump(type.c_str(), nullptr), internalError(type));
        EXPECT_EQ(dump(type.c_str(), forbidden), internalError(type));
        // For these two types, readable words that hold bad pointers are not required to give an
        // error.
        if (type != "YHashNode" && type != "YVariant") {
            EXPECT_EQ(dump(type.c_str(), wild), internalError(type));
        }
    }
    const YList<int> list;
    // Ten separators are still accepted and an eleventh is refused, even though the list itself is
    // valid.
    EXPECT_NE(dump("YList", &list, std::string(10, '@')), internalError("YList"));
    EXPECT_EQ(dump("YList", &list, std::string(11, '@')), internalError("YList"));
}

TEST(Dump, RefusesSizesThatRunIntoUnreadableMemory)
{
    // Each record claims `claimed` units of which `present` lie before a page that cannot be read.
    constexpr int present = 3;
    const auto recordOf = [](const auto &header, std::size_t tail) {
        std::string bytes(sizeof header + tail, '\0');
        std::memcpy(bytes.data(), &header, sizeof header);
        return bytes;
    };
    // Exactly what is there, one too many, and a count that takes 0xC0000000 bytes with 4-byte
    // pointers, which is more than an int can hold.
    for (const int claimed : {present, present + 1, 0x30000000}) {
        YVectorData vector{};
        vector.alloc = vector.size = claimed;
        // The elements are of type char, so `present` bytes behind the header are enough.
        const GuardedBytes vectorRecord(recordOf(vector, present));

        YListData::Data list{};
        list.alloc = list.end = claimed;
        // The header already contains the first slot, so the tail adds only the other two.
        const GuardedBytes listRecord(recordOf(list, (present - 1) * sizeof(void *)));

        // Two bytes for each unit. The header is readable here, and only the text ends at the
        // forbidden page.
        const GuardedBytes units(std::string(2 * present, 'u'));
        YString::Data string{};
        string.size = claimed;
        string.data = reinterpret_cast<ushort *>(const_cast<char *>(units.data()));
        const void *const stringRecord = &string;

        YHashData hash{};
        // A chain ends with a pointer to the hash itself, so these buckets are empty and only
        // their number is put to the test.
        const std::vector<const void *> ends(present, &hash);
        const GuardedBytes buckets(
            {reinterpret_cast<const char *>(ends.data()), sizeof ends[0] * present});
        hash.buckets = reinterpret_cast<YHashData::Node **>(const_cast<char *>(buckets.data()));
        hash.numBuckets = claimed;
        const void *const hashRecord = &hash;

        const std::pair<const char *, const void *> records[] = {
            {"YVector", vectorRecord.data()},
            {"YList", listRecord.data()},
            {"YString", stringRecord},
            {"YHash", hashRecord},
            {"YSet", hashRecord},
        };
        for (const auto &[type, record] : records) {
            SCOPED_TRACE(testing::Message() << type << " of " << claimed);
            // These containers consist of one pointer to their data, so the address of `record`
            // stands for the object.
            const std::string answer = dump(type, &record, "char@char");
            if (claimed == present) {
                EXPECT_NE(answer, internalError(type));
            } else {
                EXPECT_EQ(answer, internalError(type));
            }
        }
    }
}

TEST(Dump, SurvivesADamagedChain)
{
    // The node is its own successor, so following the chain would never reach its end.
    YHashData::Node node{&node, 0};
    YHashData::Node *buckets[] = {&node};
    YHashData hash{};
    hash.buckets = buckets;
    hash.numBuckets = 1;
    // The size limits the walk: the one node is described three times and then the dump stops.
    hash.size = 3;
    const YHashData *const value = &hash;
    EXPECT_EQ(countOf(dump("YHash", &value, "K@V"), "type=`YHashNode<K,V >`"), 3);
    // Now the chain breaks off after one node, before the size is reached and without leading back
    // to the hash, and the whole record becomes an error.
    node.next = nullptr;
    EXPECT_EQ(dump("YHash", &value, "K@V"), internalError("YHash"));
}

} // namespace
} // namespace Tovrane::test

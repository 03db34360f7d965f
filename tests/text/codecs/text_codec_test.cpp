/*
 * Checks what the codecs share whatever their encoding: how lengths are clamped, how decoders and
 * encoders carry their state from call to call, and who owns the private data of a state. The last
 * test sends damaged bytes through the registered codecs in turn with a single state, so what one
 * codec leaves behind is what the next one starts from.
 */
#include "conversions.h"
#include "support/mutation.h"

#include <tovrane/core/memory.h>
#include <tovrane/text/locale.h>

#include <cstring>
#include <memory>

namespace Tovrane::test {
namespace {

const YTextCodec *utf8()
{
    return YTextCodec::codecForName("UTF-8");
}

TEST(TextCodec, ClampsLengthsToTheInput)
{
    const YString text = u"\u00e9\u00e8"_y;
    // Length 1 takes the first character, a million stops at the end of the text, and -1 counts as
    // nothing.
    for (const auto &[length, bytes] :
         {std::pair{1, "\xc3\xa9"}, {1'000'000, "\xc3\xa9\xc3\xa8"}, {-1, ""}}) {
        int inOut = length;
        EXPECT_EQ(utf8()->fromUnicode(text, inOut), bytes);
        EXPECT_EQ(inOut, int(std::strlen(bytes)));

        inOut = length;
        // The encoder object writes the three-byte mark first, so length 1 gives five bytes
        // instead of two, and mid(3) skips the mark.
        EXPECT_EQ(YTextEncoder(utf8()).fromUnicode(text, inOut).mid(3), bytes);
        EXPECT_EQ(inOut, int(std::strlen(bytes)) + 3);

        EXPECT_EQ(YTextCodec::codecForMib(4)->toUnicode(text.toLatin1(), length),
                  utf8()->toUnicode(bytes));
    }
}

TEST(TextCodec, NamesTheSystemLocale)
{
    // Five characters hold language and country, as in "en_US"; a longer system name is cut to
    // that.
    EXPECT_EQ(YString(YTextCodec::locale()), YLocale::system().name().left(5));
}

TEST(TextCodec, OnlyUtf8AppendsToTheTarget)
{
    for (const auto &[name, expected] :
         {std::pair{"UTF-8", "old new"}, {"latin1", "new"}, {"latin2", "new"}}) {
        YString target = "old ";
        // Length 3 leaves out the final "s", so the result also shows that the length is
        // respected.
        YTextDecoder(YTextCodec::codecForName(name)).toUnicode(&target, "news", 3);
        EXPECT_EQ(target, expected);
    }
}

TEST(TextCodec, DecodersAndEncodersRememberFailures)
{
    const std::unique_ptr<YTextDecoder> decoder(utf8()->makeDecoder());
    // Two of the three bytes of the euro sign wait in the state, which is not a failure.
    EXPECT_EQ(decoder->toUnicode("\xe2\x82"), "");
    EXPECT_FALSE(decoder->hasFailure());
    // Copying a decoder copies its waiting bytes, so the copy can finish the character while the
    // original still waits.
    EXPECT_EQ(YTextDecoder(*decoder).toUnicode("\xac"), u"\u20ac"_y);
    decoder->toUnicode("\xff");
    decoder->toUnicode("fine");
    EXPECT_TRUE(decoder->hasFailure());

    const std::unique_ptr<YTextEncoder> encoder(YTextCodec::codecForMib(4)->makeEncoder());
    // U+00FF is the last character that Latin-1 can hold; U+0100 below is the first that fails.
    encoder->fromUnicode(u"\u00ff"_y);
    EXPECT_FALSE(encoder->hasFailure());
    encoder->fromUnicode(u"\u0100"_y);
    encoder->fromUnicode("fine");
    EXPECT_TRUE(encoder->hasFailure());
}

TEST(TextCodec, AStateReleasesItsPrivateDataOnce)
{
    int releases = 0;
    const auto owning = [&] {
        State state(YTextCodec::FreeFunctionSet | YTextCodec::NoHeader);
        // It captures nothing and so converts to a plain function pointer; the counter is reached
        // through privateData.
        const State::FreeFunction release = [](State *s) { ++*static_cast<int *>(s->privateData); };
        std::memcpy(state.stateData, &release, sizeof release);
        state.privateData = &releases;
        state.pendingCount = 2;
        return state;
    };
    {
        State original = owning();
        const State copy = original;
        // A copy takes flags and pending count but neither the private data nor the flag for its
        // release function, so one owner remains.
        EXPECT_EQ(copy.privateData, nullptr);
        EXPECT_EQ(copy.flags, YTextCodec::ConversionFlags(YTextCodec::NoHeader));
        EXPECT_EQ(copy.pendingCount, 2);

        const State moved = std::move(original);
        State overwritten = owning();
        // Assignment releases what the target held, which makes the first release. The second
        // comes when "moved", which took over the data of "original", goes out of scope.
        overwritten = moved;
        EXPECT_EQ(releases, 1);
        overwritten.privateData = yMalloc(1);
        original = overwritten; // The heap check would notice a second yFree.
    }
    EXPECT_EQ(releases, 2);
}

// One state goes through all codecs, as it does when a stream changes its codec on the way.
TEST(TextCodec, SurvivesDamagedInputAndForeignStates)
{
    std::vector<const YTextCodec *> codecs;
    for (const int mib : YTextCodec::availableMibs())
        codecs.push_back(YTextCodec::codecForMib(mib));

    State state;
    const auto sample =
        "\xff\xfe\0\0\xef\xbb\xbf plain ASCII text \x82\xe8\xe9\0\xd8\xf0\x9f\x98"sv;
    forEachMutation(sample, 100, [&](std::string_view bytes) {
        const std::string_view even = bytes.substr(bytes.size() % 2);
        for (const YTextCodec *codec : codecs) {
            // Ten bytes may give at most 43 characters, whatever state the codec before has left.
            EXPECT_LE(codec->toUnicode(bytes.data(), int(bytes.size()), &state).size(),
                      4 * int(bytes.size()) + 3);
            codec->fromUnicode(reinterpret_cast<const YChar *>(even.data()), int(even.size() / 2),
                               &state);
        }
    });
}

} // namespace
} // namespace Tovrane::test

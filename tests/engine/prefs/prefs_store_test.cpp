/*
 * Checks PrefsStore and its file format mostly against real files in a temporary folder. The usual
 * path is to set values, flush, then open the same file with a second store, so that what is
 * compared has passed through the encoder, the disk and the decoder. Other tests look at the raw
 * text, decode a file built by hand, or use a store with no path at all. The default path tests
 * change process-wide environment variables and put them back through a scope guard.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/log.h"
#include "prefs_test_support.h"

namespace engine {
namespace {

using testing::read_bytes;
using testing::TempDir;

// Hands back a fresh store bound to the real POSIX calls, so two calls with one path share nothing
// in memory and can agree only through the file.
PrefsStore open_store(const std::filesystem::path& path) {
    PrefsStore store(make_posix_file_ops());
    store.open(path);
    return store;
}

// Each text serves both as a value and as part of a key, so escaping is tested on both sides of a
// JSON member.
const std::string kAwkwardTexts[] = {
    "",
    "plain",
    "with \"quotes\" and 'single'",
    "back\\slash \\\" \\n",
    "new\nline\r\nand\ttab",
    std::string("controls \x01\x02\x1f\x7f end"),
    "ümlaut — 日本語 🚌 ñ",
    "{\"json\": [1, 2]}",
    std::string(300, 'x'),
};

TEST(PrefsStoreRoundTrip, EveryTypeAndAwkwardTextSurvivesReopening) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    {
        // The inner scope destroys the writing store before the file is opened again.
        PrefsStore store = open_store(path);
        int n = 0;
        for (const std::string& text : kAwkwardTexts) {
            // The prefixes keep the two entries apart: a key holds one type, so without them
            // set_int would replace the string just stored. The empty text still gives the usable
            // keys "s:" and "i:".
            store.set_string("s:" + text, text);
            // Gives every text its own number (-7, 993, 1993 and so on), so values swapped between
            // keys are noticed, and none equals the fallback -1 used when reading.
            store.set_int("i:" + text, n * 1000 - 7);
            ++n;
        }
        store.set_int("min", std::numeric_limits<int>::min());
        store.set_int("max", std::numeric_limits<int>::max());
        ASSERT_TRUE(store.flush());
    }
    PrefsStore again = open_store(path);
    // Must restart at 0 and advance in the same order as the writing loop, as the expected numbers
    // are recomputed from it.
    int n = 0;
    for (const std::string& text : kAwkwardTexts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(again.get_string("s:" + text, "missing"), text);
        EXPECT_EQ(again.get_int("i:" + text, -1), n * 1000 - 7);
        ++n;
    }
    EXPECT_EQ(again.get_int("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.get_int("max"), std::numeric_limits<int>::max());
    EXPECT_FALSE(again.dirty());
}

TEST(PrefsStoreRoundTrip, FloatsComeBackBitForBit) {
    // Picks values where text conversion tends to slip: both zeros, the neighbours around 2^24
    // where floats stop holding every integer, subnormals down to the smallest, the extremes, and
    // infinities and NaNs, which JSON numbers cannot express.
    const float floats[] = {
        0.0f,
        -0.0f,
        0.1f,
        1.1f,
        0.5f,
        -123.456f,
        1.0f / 3.0f,
        16777216.0f,
        16777215.0f,
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        1e-40f,
        FLT_MIN,
        std::nextafter(FLT_MIN, 0.0f),
        FLT_MAX,
        -FLT_MAX,
        std::nextafter(1.0f, 2.0f),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(std::uint32_t{0x7fa00001}),  // signalling NaN with a payload
        std::bit_cast<float>(std::uint32_t{0xffc12345}),  // negative NaN with a payload
    };
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    {
        PrefsStore store = open_store(path);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.set_float("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(store.flush());
    }
    PrefsStore again = open_store(path);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Compares bit patterns because == would fail for every NaN and would accept 0.0 in place
        // of -0.0.
        const std::uint32_t want = std::bit_cast<std::uint32_t>(floats[i]);
        // The fallback 42 is not in the list, so a lost key cannot pass for a stored value.
        const std::uint32_t got =
            std::bit_cast<std::uint32_t>(again.get_float("f" + std::to_string(i), 42.0f));
        EXPECT_EQ(got, want) << "float #" << i << " = " << floats[i];
    }
}

TEST(PrefsStoreRoundTrip, FileIsReadableJsonWithShortestFloatText) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    PrefsStore store = open_store(path);
    store.set_int("TotalCash", 500);
    store.set_float("MY_music", 0.1f);
    store.set_string("name", "Ana");
    ASSERT_TRUE(store.flush());
    const std::string text = read_bytes(path);
    EXPECT_NE(text.find("\"TotalCash\": 500"), std::string::npos) << text;
    // The float is stored as a quoted string with the fewest digits that give the same float back,
    // so 0.1f appears as 0.1 and not as 0.100000001.
    EXPECT_NE(text.find("\"MY_music\": \"0.1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"checksum\": \"fnv1a64:"), std::string::npos) << text;
}

TEST(PrefsStoreValues, MissingKeysAndOtherTypesReadAsTheFallback) {
    PrefsStore store;
    EXPECT_EQ(store.get_int("none"), 0);
    EXPECT_EQ(store.get_int("none", 7), 7);
    EXPECT_EQ(store.get_float("none"), 0.0f);
    EXPECT_EQ(store.get_float("none", 2.5f), 2.5f);
    EXPECT_EQ(store.get_string("none"), "");
    EXPECT_EQ(store.get_string("none", "dflt"), "dflt");
    EXPECT_FALSE(store.has_key("none"));

    store.set_int("k", 3);
    EXPECT_TRUE(store.has_key("k"));
    // The key exists but holds the int 3; it is not converted to 3.0, so the caller's fallback 2.5
    // comes back.
    EXPECT_EQ(store.get_float("k", 2.5f), 2.5f);
    EXPECT_EQ(store.get_string("k", "dflt"), "dflt");

    store.set_float("k", 1.5f);  // a key holds one type: the int is gone
    EXPECT_EQ(store.get_int("k", -1), -1);
    EXPECT_EQ(store.get_float("k"), 1.5f);
    store.set_string("k", "text");
    EXPECT_EQ(store.get_float("k", -1.0f), -1.0f);
    EXPECT_EQ(store.get_string("k"), "text");
    // Key lookup is case-sensitive.
    EXPECT_FALSE(store.has_key("K"));
}

TEST(PrefsStoreValues, OnlyRealChangesMakeTheStoreDirty) {
    TempDir dir;
    PrefsStore store = open_store(dir.path() / "prefs.json");
    // Opening a path with no file yet leaves the store empty and clean.
    EXPECT_FALSE(store.dirty());
    store.set_int("a", 1);
    store.set_float("f", 0.0f);
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());

    store.set_int("a", 1);
    store.set_float("f", 0.0f);
    EXPECT_FALSE(store.dirty()) << "writing the same value must not cost a save";
    // 0.0f == -0.0f is true, so a change check built on plain == would miss this write and the
    // sign would never reach the disk.
    store.set_float("f", -0.0f);
    EXPECT_TRUE(store.dirty()) << "-0 is another float";
    ASSERT_TRUE(store.flush());
    // The fallback 1.0f has a clear sign bit, so a set one can only have come from the file.
    EXPECT_TRUE(std::signbit(open_store(dir.path() / "prefs.json").get_float("f", 1.0f)));
}

TEST(PrefsStoreValues, MemoryOnlyStoreKeepsValuesAndFlushesTrivially) {
    PrefsStore store;
    store.set_int("a", 5);
    EXPECT_TRUE(store.dirty());
    // With no path there is nothing to write, yet flush reports success and clears the dirty flag,
    // so callers need no special case.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.get_int("a"), 5);
    EXPECT_TRUE(store.path().empty());
}

TEST(PrefsStoreValues, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
    TempDir dir;
    const auto path = dir.path() / "prefs.json";
    {
        PrefsStore store = open_store(path);
        // Three kinds of bad UTF-8: a byte that is never valid, a lead byte followed by "("
        // instead of a continuation byte, and an encoded surrogate.
        store.set_string("bad\xff", "a\xc3(b\xed\xa0\x80z");
        store.set_int("ok", 1);
        ASSERT_TRUE(store.flush());
    }
    PrefsStore again = open_store(path);
    // Keys are repaired like values. The stray lead byte becomes one U+FFFD and the "(" after it
    // survives; the surrogate's three bytes become three U+FFFD, one for each byte.
    EXPECT_EQ(again.get_string("bad\xEF\xBF\xBD"),
              "a\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(again.get_int("ok"), 1);
}

TEST(PrefsStoreOpen, CreatesMissingFoldersOnFirstSave) {
    TempDir dir;
    const auto path = dir.path() / "a" / "b" / "prefs.json";
    PrefsStore store = open_store(path);
    EXPECT_EQ(store.path(), path);
    store.set_int("x", 9);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(open_store(path).get_int("x"), 9);
}

// ---- the documented format, pinned independently of the writer ----

TEST(PrefsFileFormat, ChecksumIsFnv1a64) {
    // With no bytes to hash, the result is the FNV offset basis itself.
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ull);
}

TEST(PrefsFileFormat, ReadsAFileWrittenByHandFromTheDescription) {
    // The checksum is taken over this form: no whitespace, members sorted by name, and no checksum
    // member. The file below has another order and spacing but the same content, so it must still
    // be accepted.
    const std::string canonical =
        R"({"floats":{"f":"0.1"},"format":"busgame-prefs","ints":{"a":5},)"
        R"("strings":{"s":"x\"y"},"version":1})";
    // Sixteen hex digits and the terminating NUL; %016llx keeps leading zeros, so the length is
    // fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a64(canonical)));
    const std::string file =
        std::string("{\n  \"version\": 1, \"format\": \"busgame-prefs\",\n") +
        "  \"checksum\": \"fnv1a64:" + hex + "\",\n" +
        R"(  "strings": {"s": "x\"y"}, "ints": {"a": 5}, "floats": {"f": "0.1"}})";
    const PrefsDecodeResult r = decode_prefs_file(file);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.values.at("a"), PrefsValue(5));
    EXPECT_EQ(r.values.at("f"), PrefsValue(0.1f));
    EXPECT_EQ(r.values.at("s"), PrefsValue(std::string("x\"y")));
    // Encoding the decoded values must lead to the same checksum, which ties the writer to the
    // hand-made canonical text.
    EXPECT_NE(encode_prefs_file(r.values).find(hex), std::string::npos);
}

// ---- default path ----

class ScopedEnv {
public:
    // Copies the old value, since the pointer from getenv may not survive the setenv that follows.
    // A null value unsets the variable, and name must outlive the guard because only the pointer
    // is kept.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is removed again rather than left empty.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsStoreDefaultPath, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::filesystem::path want;
    };
    // Only an absolute XDG_DATA_HOME is followed; empty, relative and unset ones all fall back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/u", "/data/xdg/busgame/prefs.json"},
        {"", "/home/u", "/home/u/.local/share/busgame/prefs.json"},
        {"relative/dir", "/home/u", "/home/u/.local/share/busgame/prefs.json"},
        {nullptr, "/home/u", "/home/u/.local/share/busgame/prefs.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Both guards live for one pass of the loop, so each case starts from the original
        // environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PrefsStore::default_path("busgame"), c.want);
    }
}

TEST(PrefsStoreDefaultPath, WithoutHomeUsesTheUserDatabase) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const std::filesystem::path p = PrefsStore::default_path("busgame");
    // The home folder differs between machines, so only the end of the path is pinned.
    EXPECT_TRUE(p.is_absolute()) << p;
    EXPECT_EQ(p.filename(), "prefs.json");
    EXPECT_EQ(p.parent_path().filename(), "busgame");
    EXPECT_EQ(p.parent_path().parent_path().filename(), "share");
}

}  // namespace
}  // namespace engine

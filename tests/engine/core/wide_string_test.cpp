/*
 * Checks the wide string type through its public fields, where length counts the ending 0 and
 * capacity holds at least that. The tests cover the growth steps, editing operations whose source
 * may lie in the string's own text, strings with no storage, searching, comparison, UTF-8 in both
 * directions, copying out, swap, copy and move. After each change, expect_consistent checks that
 * text, length and capacity still agree.
 */
#include "engine/core/wide_string.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

using KIX::KC_WSTRING;

namespace {

// The invariant every changing operation keeps.
void expect_consistent(const KC_WSTRING& s)
{
    // Text must not be null after a change. Length is the characters plus one for the ending 0,
    // and it never exceeds capacity.
    ASSERT_NE(s.text, nullptr);
    EXPECT_EQ(s.length, static_cast<int>(std::wcslen(s.text)) + 1);
    EXPECT_LE(s.length, s.capacity);
}

TEST(WideString, GrowthSteps)
{
    KC_WSTRING s(L"0123456789");  // 10 characters: capacity 11, full
    EXPECT_EQ(s.capacity, 11);
    EXPECT_EQ(s.length, 11);
    // Each step fits capacity + (capacity − 1) / 2: 11 + 5 = 16, 16 + 7 = 23, 23 + 11 = 34, 34 +
    // 16 = 50.
    const int steps[] = {16, 23, 34, 50};
    for (int expected : steps) {
        s.grow(s.capacity + 1);
        EXPECT_EQ(s.capacity, expected);
    }
    EXPECT_EQ(s.size(), 10);  // growing keeps the text
    EXPECT_EQ(s, L"0123456789");

    // Several steps at once until large enough: 11 -> 16 -> 23 -> 34.
    KC_WSTRING t(L"0123456789");
    t.grow(30);
    EXPECT_EQ(t.capacity, 34);
    t.grow(20);  // already large enough
    EXPECT_EQ(t.capacity, 34);

    // Appending to a full string grows it by one step; appending a longer text steps on.
    KC_WSTRING a(L"0123456789");
    a.append_char(L'x');  // full: grows to at least length + 10 = 21 -> 23
    EXPECT_EQ(a.capacity, 23);
    KC_WSTRING b(L"0123456789");
    b.append(L"x");  // needs 12 -> 16
    EXPECT_EQ(b.capacity, 16);
    b.append(L"0123456789");  // needs 22 -> 23
    EXPECT_EQ(b.capacity, 23);
    expect_consistent(b);

    // From 1 and 2 the half step would not grow; it must still get there.
    for (const wchar_t* start : {L"", L"a"}) {
        KC_WSTRING small(start);
        small.grow(5);
        EXPECT_GE(small.capacity, 5);
        // The text is kept through the growth.
        EXPECT_EQ(small, start);
    }

    KC_WSTRING r(L"abcdef");
    // reserve_exact takes the characters asked for plus one, without a growth step: 20 gives 21.
    r.reserve_exact(20);
    EXPECT_EQ(r.capacity, 21);
    r.reserve_exact(2);  // never below the text
    EXPECT_EQ(r.capacity, 7);
    EXPECT_EQ(r, L"abcdef");
}

TEST(WideString, EditingOperations)
{
    // Each case starts from its text, runs one operation and compares the whole result. A narrow
    // char goes in as its signed value, so '\xE9' becomes 0xFFE9, and narrow text is read as
    // UTF-8. Operations fed the string's own text still give the expected result. Positions past
    // the end cut to the end, append, or leave the text unchanged, and a range start outside the
    // source gives empty text.
    struct Case
    {
        const char* name;
        const wchar_t* start;
        std::function<void(KC_WSTRING&)> op;
        const wchar_t* expected;
    } cases[] = {
        {"append_char", L"ab", [](KC_WSTRING& s) { s.append_char(L'c'); }, L"abc"},
        {"append_char byte", L"", [](KC_WSTRING& s) { s.append_char('\xE9'); }, L"\xFFE9"},
        {"append", L"ab", [](KC_WSTRING& s) { s += L"cd"; }, L"abcd"},
        {"append utf8", L"a", [](KC_WSTRING& s) { s += "\xC3\xA9t\xC3\xA9"; }, L"a\u00E9t\u00E9"},
        {"append itself", L"ab", [](KC_WSTRING& s) { s.append(s.c_str()); }, L"abab"},
        {"assign", L"abc", [](KC_WSTRING& s) { s = L"xy"; }, L"xy"},
        {"assign own tail", L"abcd", [](KC_WSTRING& s) { s.assign(s.c_str() + 2); }, L"cd"},
        {"erase middle", L"abcd", [](KC_WSTRING& s) { s.erase(1, 2); }, L"ad"},
        {"erase past end", L"abcd", [](KC_WSTRING& s) { s.erase(2, 99); }, L"ab"},
        {"erase outside", L"abcd", [](KC_WSTRING& s) { s.erase(9, 1); }, L"abcd"},
        {"resize pad", L"ab", [](KC_WSTRING& s) { s.resize(3, L'-'); }, L"ab-"},
        {"resize cut", L"abcd", [](KC_WSTRING& s) { s.resize(3, L'-'); }, L"abc"},
        {"resize byte fill", L"a", [](KC_WSTRING& s) { s.resize(2, '\x80'); }, L"a\xFF80"},
        {"replace longer", L"abcd", [](KC_WSTRING& s) { s.replace(1, 2, L"XYZ"); }, L"aXYZd"},
        {"replace shorter", L"abcd", [](KC_WSTRING& s) { s.replace(0, 3, L"Q"); }, L"Qd"},
        {"replace by own text", L"abcd", [](KC_WSTRING& s) { s.replace(0, 1, s.c_str()); }, L"abcdbcd"},
        {"insert", L"ad", [](KC_WSTRING& s) { s.insert(1, "bc"); }, L"abcd"},
        {"insert at end", L"ab", [](KC_WSTRING& s) { s.insert(2, L"c"); }, L"abc"},
        {"insert past end", L"ab", [](KC_WSTRING& s) { s.insert(7, L"c"); }, L"abc"},
        {"append_range", L"x", [](KC_WSTRING& s) { s.append_range(KC_WSTRING(L"abcdef"), 2, 3); }, L"xcde"},
        {"append_range cut", L"x", [](KC_WSTRING& s) { s.append_range(KC_WSTRING(L"abc"), 1, 50); }, L"xbc"},
        {"assign_range", L"x", [](KC_WSTRING& s) { s.assign_range(KC_WSTRING(L"abcdef"), 4, 2); }, L"ef"},
        {"assign_range outside", L"x", [](KC_WSTRING& s) { s.assign_range(KC_WSTRING(L"ab"), 5, 2); }, L""},
        {"clear", L"abc", [](KC_WSTRING& s) { s.clear(); }, L""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        KC_WSTRING s(c.start);
        c.op(s);
        EXPECT_EQ(std::wstring(s.c_str()), std::wstring(c.expected));
        expect_consistent(s);
    }

    KC_WSTRING two(L"ab");
    two.append_char(L'c');
    EXPECT_EQ(two.size(), 3);
    // Three characters give a length of 4, counting the ending 0.
    EXPECT_EQ(two.length, 4);
    KC_WSTRING four(L"abcd");
    four.erase(1, 2);
    EXPECT_EQ(four.length, 3);
}

TEST(WideString, StringsWithoutStorage)
{
    KC_WSTRING s;
    // With no storage the fields are all null or 0, yet every reader treats the string as empty
    // text.
    EXPECT_EQ(s.text, nullptr);
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(s.capacity, 0);
    EXPECT_EQ(s.size(), 0);
    EXPECT_TRUE(s.empty());
    EXPECT_STREQ(s.c_str(), L"");
    EXPECT_EQ(s.at(0), 0);
    EXPECT_EQ(s.find_char(L'a'), KC_WSTRING::NOT_FOUND);
    EXPECT_EQ(s.rfind(L"a"), KC_WSTRING::NOT_FOUND);
    EXPECT_EQ(s, L"");
    KC_WSTRING copy(s);  // a copy of nothing is nothing
    EXPECT_EQ(copy.text, nullptr);

    KC_WSTRING appended;
    appended.append(L"abc");  // exact room for the text and its ending 0
    EXPECT_EQ(appended, L"abc");
    expect_consistent(appended);
    KC_WSTRING one;
    // Appending to a string with no storage also allocates.
    one.append_char(L'z');
    EXPECT_EQ(one, L"z");
    expect_consistent(one);
}

TEST(WideString, SearchesAndComparison)
{
    KC_WSTRING s(L"abcabc");
    // find returns the first index, or NOT_FOUND on a miss.
    EXPECT_EQ(s.find(L"bc"), 1);
    EXPECT_EQ(s.rfind(L"bc"), 4);     // the last of several
    EXPECT_EQ(s.rfind(L"abcab"), 0);  // found at 0 when there is none later
    EXPECT_EQ(s.rfind("abc"), 3);
    EXPECT_EQ(s.find(L"x"), KC_WSTRING::NOT_FOUND);
    // A needle longer than the text is never found.
    EXPECT_EQ(s.rfind(L"abcabcabc"), KC_WSTRING::NOT_FOUND);
    EXPECT_EQ(s.find_char(L'c'), 2);
    EXPECT_EQ(s.rfind_char('a'), 3);
    EXPECT_EQ(s.rfind_char(L'z'), KC_WSTRING::NOT_FOUND);
    KC_WSTRING hi(L"\xFF80x");
    EXPECT_EQ(hi.find_char('\x80'), 0);  // bytes are compared as their signed units

    EXPECT_LT(s.compare(L"abd"), 0);
    EXPECT_EQ(s.compare("abcabc"), 0);
    // Same prefix but longer, so greater.
    EXPECT_GT(s.compare(L"abc"), 0);
    EXPECT_TRUE(s == KC_WSTRING(L"abcabc"));
    EXPECT_TRUE(s != L"abc");
    EXPECT_TRUE(s != "x");

    // + accepts both wide and UTF-8 narrow operands; "\xC3\xA9" decodes to é.
    const KC_WSTRING joined = KC_WSTRING(L"a") + L"b" + "\xC3\xA9";
    EXPECT_EQ(joined, L"ab\u00E9");
    EXPECT_EQ(s.substr(2, 3), L"cab");
    EXPECT_EQ(s.at(5), L'c');
    // at() at the ending 0 returns 0.
    EXPECT_EQ(s.at(6), 0);
}

TEST(WideString, Utf8BothWays)
{
    const char* utf8 = "Gr\xC3\xB6\xC3\x9F"
                       "e \xE2\x82\xAC \xF0\x9F\x98\x80";
    KC_WSTRING s(utf8);
    // G, r, ö, ß, e, space, €, space and the emoji each count as one character, and length adds
    // one for the ending 0.
    EXPECT_EQ(s.size(), 9);  // characters, not bytes
    EXPECT_EQ(s.length, 10);
    EXPECT_EQ(s.at(2), L'\u00F6');
    EXPECT_EQ(s.to_utf8(), utf8);
    // 0xFF and the cut-off 0xC3 are dropped, leaving "ab".
    EXPECT_EQ(KC_WSTRING("a\xFF"
                         "b\xC3")
                  .size(),
              2);  // broken bytes are skipped

    char buffer[8] = {};
    // Three bytes from index 2 take the two of "ö" and stop before half of "ß".
    EXPECT_EQ(s.copy_utf8_to(buffer, 3, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "\xC3\xB6");
    // A start past the end copies nothing and returns 0.
    EXPECT_EQ(s.copy_utf8_to(buffer, 8, 99), 0);

    wchar_t wide[4] = {};
    // From index 6 only "€", the space and the emoji remain: 3 characters, one fewer than allowed.
    EXPECT_EQ(s.copy_to(wide, 4, 6), 3);  // stops at the end of the text
    EXPECT_EQ(wide[0], L'\u20AC');
    EXPECT_EQ(s.copy_to(wide, 2, 0), 2);
    EXPECT_EQ(wide[1], L'r');
}

TEST(WideString, CopySwapAndMove)
{
    KC_WSTRING a(L"one"), b(L"three");
    // swap exchanges both the text and the length.
    a.swap(b);
    EXPECT_EQ(a, L"three");
    EXPECT_EQ(a.length, 6);
    EXPECT_EQ(b, L"one");
    EXPECT_EQ(b.length, 4);

    KC_WSTRING c(a);
    c.append_char(L'!');
    EXPECT_EQ(a, L"three");  // copies do not share storage
    a = c;
    EXPECT_EQ(a, L"three!");
    a = a;  // self-assignment keeps the text
    EXPECT_EQ(a, L"three!");

    // The moved-to string holds the text and keeps the invariant; c is not read afterwards.
    KC_WSTRING moved(std::move(c));
    EXPECT_EQ(moved, L"three!");
    expect_consistent(moved);
}

}  // namespace

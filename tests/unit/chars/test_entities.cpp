/*
 * Checks the table of HTML entities and the search over it. A query may be a name, a numeric
 * reference, a code point, the character itself or words of its Unicode name; SearchEntities
 * answers with the characters found or with an error. What it finds goes on to EntityLine, which
 * makes a tab-separated line, and to PreferredReference, which picks one reference out of several.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chars/core/Entities.h"

using namespace chars;

namespace {

TEST(Entities, TableIsTheWholeSortedList) {
    EXPECT_EQ(EntityTable().size(), 2231u);
    // The order is by character code, so AMP stands before amp, and a name stands before the same
    // name with ";".
    EXPECT_TRUE(std::is_sorted(EntityTable().begin(), EntityTable().end(),
                               [](const EntityEntry& a, const EntityEntry& b) { return a.Name < b.Name; }));
    // The legacy names without ";" are there beside their ";" forms.
    std::set<std::string_view> names;
    for (const auto& e : EntityTable()) names.insert(e.Name);
    for (const char* n : {"amp", "amp;", "AMP", "AMP;", "eacute", "eacute;", "nbsp", "yuml", "fjlig;", "NotSubset;"})
        EXPECT_TRUE(names.contains(n)) << n;
    EXPECT_EQ(
        std::count_if(EntityTable().begin(), EntityTable().end(), [](const auto& e) { return e.Name.back() != ';'; }),
        106);
}

// Names that give two code points, from the WHATWG list.
struct TwoRow {
    const char* query;
    std::u32string points;
};

TEST(Entities, NamesGivingTwoCodePoints) {
    // A query may leave out the "&" and the ";", even where the table has the name only with its
    // ";", as with fjlig.
    const TwoRow rows[] = {
        {"&NotSubset;", U"\u2282\u20D2"}, {"fjlig", U"fj"},       {"bne;", U"=\u20E5"},
        {"ThickSpace", U"\u205F\u200A"},  {"&nvlt;", U"<\u20D2"}, {"race", U"\u223D\u0331"},
    };
    for (const auto& row : rows) {
        const auto r = SearchEntities(row.query);
        ASSERT_FALSE(r.Error) << row.query;
        // Has to stop the test on failure, because Found[0] is read next.
        ASSERT_EQ(r.Found.size(), 1u) << row.query;
        EXPECT_EQ(r.Found[0].CodePoints, row.points) << row.query;
    }
    const auto subset = SearchEntities("NotSubset").Found.at(0);
    // Six fields: the characters, their code points, the entity names, the decimal references, the
    // hexadecimal ones, and the Unicode names joined by " + ". Hexadecimal 2282 is decimal 8834.
    EXPECT_EQ(EntityLine(subset), "\u2282\u20D2\tU+2282 U+20D2\t&NotSubset; &nsubset; &vnsub;\t&#8834;&#8402;\t"
                                  "&#x2282;&#x20D2;\tSUBSET OF + COMBINING LONG VERTICAL LINE OVERLAY");
}

struct QueryRow {
    const char* query;
    std::u32string first;  // the first character found
    std::size_t count;
};

TEST(Entities, EveryKindOfQueryFindsItsCharacter) {
    // Results are characters, not names: "Amp" has no exact entry and fits both AMP and amp, but
    // these stand for the same "&", so one is found.
    const QueryRow rows[] = {
        {"eacute", U"\u00E9", 1},
        {"&eacute;", U"\u00E9", 1},
        {"&eacute", U"\u00E9", 1},
        {"eacute;", U"\u00E9", 1},
        {"Eacute", U"\u00C9", 1},  // exact before ignoring case
        {"EACUTE", U"\u00C9", 1},  // no exact name: both cases answer, É and é
        {"\u00E9", U"\u00E9", 1},
        {"U+00E9", U"\u00E9", 1},
        {"u+e9", U"\u00E9", 1},
        {"&#233;", U"\u00E9", 1},
        {"&#xE9;", U"\u00E9", 1},
        {"&#XE9", U"\u00E9", 1},
        {"&#x1F600;", U"\U0001F600", 1},
        {"AMP", U"&", 1},
        {"Amp", U"&", 1},
        {"#", U"#", 1},
        {" ", U" ", 1},
        {"greek small alpha", U"\u03B1", 1},
        {"GREEK small letter ALPHA", U"\u03B1", 1},
        {"left double arrow stroke", U"\u21CD", 4},  // LEFTWARDS and LEFT RIGHT, with either stroke
    };
    for (const auto& row : rows) {
        const auto r = SearchEntities(row.query);
        ASSERT_FALSE(r.Error) << row.query;
        ASSERT_FALSE(r.Found.empty()) << row.query;
        EXPECT_EQ(r.Found[0].CodePoints, row.first) << row.query;
        // This query finds both É and é, so its count is checked on its own below; its row only
        // fixes that É comes first.
        if (std::string_view(row.query) != "EACUTE") {
            EXPECT_EQ(r.Found.size(), row.count) << row.query;
        }
    }
    EXPECT_EQ(SearchEntities("EACUTE").Found.size(), 2u);
    // Words find every character whose name holds them all, in code point order.
    const auto arrows = SearchEntities("leftwards arrow").Found;
    EXPECT_GT(arrows.size(), 10u);
    EXPECT_EQ(arrows[0].CodePoints, U"\u2190");
    EXPECT_TRUE(std::is_sorted(arrows.begin(), arrows.end(),
                               [](const auto& a, const auto& b) { return a.CodePoints < b.CodePoints; }));
    // A character without a name is still answered, with no names.
    const auto a = SearchEntities("U+0041").Found.at(0);
    EXPECT_TRUE(a.Names.empty());
    EXPECT_EQ(EntityLine(a), "A\tU+0041\t\t&#65;\t&#x41;\tLATIN CAPITAL LETTER A");
    // A control keeps the line whole: its own field is empty.
    EXPECT_EQ(EntityLine(SearchEntities("NewLine").Found.at(0)), "\tU+000A\t&NewLine;\t&#10;\t&#xA;\t<control-000A>");
}

TEST(Entities, PreferredReferenceIsTheClassicName) {
    // The choice matters where a character has several names: NotSubset also answers to nsubset
    // and vnsub, and &nsubset; is wanted. U+0041 has no name, so the decimal reference takes its
    // place.
    const std::pair<const char*, const char*> rows[] = {
        {"U+00AE", "&reg;"},    {"&", "&amp;"},        {"U+00A9", "&copy;"},
        {"U+00E9", "&eacute;"}, {"U+03B1", "&alpha;"}, {"NotSubset", "&nsubset;"},
        {"U+0041", "&#65;"},    {"U+2190", "&larr;"},
    };
    for (const auto& [query, expected] : rows) {
        EXPECT_EQ(PreferredReference(SearchEntities(query).Found.at(0)), expected) << query;
    }
}

TEST(Entities, QueriesThatFindNothingSayWhy) {
    // The form of the query decides the error. An "&" or a ";" marks a name, "&#" or "U+" with
    // digits marks a reference, and anything else simply finds nothing; "U+" without digits falls
    // in that last group. Three spaces count as empty, although a single space is a query for the
    // space character. Zero, surrogates and values past U+10FFFF are refused as references.
    const std::pair<const char*, EntityQueryError> rows[] = {
        {"", EntityQueryError::Empty},
        {"   ", EntityQueryError::Empty},
        {"&nope;", EntityQueryError::UnknownName},
        {"nope;", EntityQueryError::UnknownName},
        {"&eacute x;", EntityQueryError::UnknownName},
        {"U+D800", EntityQueryError::BadReference},
        {"U+110000", EntityQueryError::BadReference},
        {"&#0;", EntityQueryError::BadReference},
        {"&#xZZ;", EntityQueryError::BadReference},
        {"U+", EntityQueryError::NothingFound},
        {"zzzz qqqq", EntityQueryError::NothingFound},
        {"eftwards", EntityQueryError::NothingFound},     // inside a word of the name, not at its start
        {"\xC0\xAF", EntityQueryError::NotUtf8},          // an overlong "/"
        {"\xE0\x80\xAF", EntityQueryError::NotUtf8},      // an overlong "/" in three bytes
        {"\xC1\x81", EntityQueryError::NotUtf8},          // an overlong "A"
        {"\xED\xA0\x80", EntityQueryError::NotUtf8},      // the surrogate U+D800
        {"\xF4\x90\x80\x80", EntityQueryError::NotUtf8},  // past U+10FFFF
        {"caf\xE9", EntityQueryError::NotUtf8},           // Latin-1
        {"left \xFF arrow", EntityQueryError::NotUtf8},
    };
    for (const auto& [query, error] : rows) {
        const auto r = SearchEntities(query);
        // Error is dereferenced next, so the test must stop here if it is not set.
        ASSERT_TRUE(r.Error) << query;
        EXPECT_EQ(*r.Error, error) << query;
        EXPECT_TRUE(r.Found.empty()) << query;
    }
}

}  // namespace

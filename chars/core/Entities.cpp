/*
 * Answers a query with the characters it stands for and writes a character's code points,
 * references and names as text. SearchEntities tries the forms in a fixed order: numeric
 * reference, single character, entity name, then words of the Unicode name. Two tables built on
 * first use from EntityTable() serve it: Characters groups the entity names by code points, and
 * UnicodeNames holds a Unicode name under each of the same keys. The formatting functions work
 * from the code points or names passed to them and keep no results between calls.
 */
#include "chars/core/Entities.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>

#include <unicode/uchar.h>

#include "base/Utf8.h"

namespace chars {

namespace {

// The result is the key of both maps, so a Second of 0 must stay out of it: with a trailing zero,
// a lookup by one code point would miss.
std::u32string PointsOf(const EntityEntry& e) {
    std::u32string points(1, e.First);
    if (e.Second != 0) points.push_back(e.Second);
    return points;
}

// Removes one semicolon at most. It is applied to list names and to queries alike, so that "copy"
// and "copy;" compare equal.
std::string_view WithoutSemicolon(std::string_view name) {
    if (!name.empty() && name.back() == ';') name.remove_suffix(1);
    return name;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Zero is refused along with the surrogates, which leaves 0 free as the failure value of
// NumericQuery.
bool IsScalarValue(char32_t cp) { return cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF); }

// Every character of the list with its names ending in ";", by code points.
const std::map<std::u32string, std::vector<std::string_view>>& Characters() {
    static const auto table = [] {
        std::map<std::u32string, std::vector<std::string_view>> m;
        for (const EntityEntry& e : EntityTable()) {
            // The entry is made before the semicolon test, so a character gets its key even from a
            // name without one. Names keep the order of the table.
            auto& names = m[PointsOf(e)];
            if (e.Name.back() == ';') names.push_back(WithoutSemicolon(e.Name));
        }
        return m;
    }();
    return table;
}

// The lookup is done before points is moved into the result. A character outside the list is still
// answered, with no names.
FoundCharacter CharacterOf(std::u32string points) {
    const auto& table = Characters();
    const auto it = table.find(points);
    return {std::move(points), it == table.end() ? std::vector<std::string_view>{} : it->second};
}

// The code point of "U+XXXX", "&#n;" or "&#xh;" (the ";" may be left out); 0 for a query of that
// form that names no Unicode scalar value.
std::optional<char32_t> NumericQuery(std::string_view q) {
    // An empty result means the query has another form and the search goes on, while 0 ends it
    // with BadReference. "&#xE9;" loses "&#", "x" and ";" in turn, and "E9" is read in base 16 as
    // 233.
    int base = 0;
    if (q.size() > 2 && (q[0] == 'U' || q[0] == 'u') && q[1] == '+') {
        q.remove_prefix(2);
        base = 16;
    } else if (q.size() > 2 && q.substr(0, 2) == "&#") {
        q.remove_prefix(2);
        base = 10;
        if (!q.empty() && (q[0] == 'x' || q[0] == 'X')) {
            q.remove_prefix(1);
            base = 16;
        }
        if (!q.empty() && q.back() == ';') q.remove_suffix(1);
    } else {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(q.data(), q.data() + q.size(), value, base);
    // The end pointer must reach the end of the digits, so "&#12a;" is refused. The limit of 8
    // digits counts leading zeros too.
    if (q.empty() || ec != std::errc() || ptr != q.data() + q.size() || q.size() > 8 ||
        !IsScalarValue(static_cast<char32_t>(value)) || value > 0x10FFFF) {
        return char32_t{0};
    }
    return static_cast<char32_t>(value);
}

// The one code point of a well-formed UTF-8 text, if it is exactly one.
std::optional<char32_t> SingleCharacter(std::string_view q) {
    if (q.empty()) return std::nullopt;
    const base::Utf8Step step = base::Utf8StepAt(q, 0);
    // The first step must cover the whole text: "é" is one step of 2 bytes and passes, "ab" has a
    // step of 1 byte out of 2 and does not.
    if (!step.Valid || step.Length != q.size() || step.CodePoint == 0) return std::nullopt;
    return step.CodePoint;
}

// Letter case matters in the first pass, so "eacute" finds only é. "EACUTE" has no exact match,
// and the second pass then finds both É and é.
std::vector<FoundCharacter> ByName(std::string_view name) {
    std::vector<std::u32string> found;
    const auto add = [&](const EntityEntry& e) {
        std::u32string p = PointsOf(e);
        // The list can spell a name both with and without ";", and several names can share a
        // character; each character is kept once.
        if (std::find(found.begin(), found.end(), p) == found.end()) found.push_back(std::move(p));
    };
    for (const EntityEntry& e : EntityTable()) {
        if (WithoutSemicolon(e.Name) == name) add(e);
    }
    if (found.empty()) {
        for (const EntityEntry& e : EntityTable()) {
            if (EqualNoCase(WithoutSemicolon(e.Name), name)) add(e);
        }
    }
    // Matches were gathered in the order of the names, but results are given in the order of code
    // points.
    std::sort(found.begin(), found.end());
    std::vector<FoundCharacter> out;
    for (auto& p : found) out.push_back(CharacterOf(std::move(p)));
    return out;
}

// Each character's Unicode name, upper case as ICU gives it, worked out once.
const std::map<std::u32string, std::string>& UnicodeNames() {
    static const auto names = [] {
        std::map<std::u32string, std::string> m;
        for (const auto& entry : Characters()) m.emplace(entry.first, UnicodeName(entry.first));
        return m;
    }();
    return names;
}

// The names passed in have lost their ";", so an equal entry exists only where the list also
// spells the name without one.
bool IsLegacyName(std::string_view name) {
    return std::any_of(EntityTable().begin(), EntityTable().end(),
                       [&](const EntityEntry& e) { return e.Name == name; });
}

// Only small letters count against a name, so digits do not stop it from being all capitals.
bool AllUpper(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char ch) { return std::islower(static_cast<unsigned char>(ch)); });
}

std::vector<FoundCharacter> ByWords(std::string_view query) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < query.size()) {
        while (i < query.size() && std::isspace(static_cast<unsigned char>(query[i]))) ++i;
        std::size_t j = i;
        while (j < query.size() && !std::isspace(static_cast<unsigned char>(query[j]))) ++j;
        if (j > i) words.push_back(Upper(query.substr(i, j - i)));
        i = j;
    }
    std::vector<FoundCharacter> out;
    // Without this return, the all_of test below would hold for every character, since it is true
    // of an empty list.
    if (words.empty()) return out;
    // A word of the query stands at the start of a word of the name: "left" finds LEFTWARDS
    // ARROW, "arrow" does not find NARROW.
    const auto holds = [](const std::string& name, const std::string& word) {
        // The search goes on past a match inside a word, because the same text may stand at the
        // start of a later word.
        for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
            if (at == 0 || name[at - 1] == ' ' || name[at - 1] == '-') return true;
        }
        return false;
    };
    const auto& unicodeNames = UnicodeNames();
    // The map is walked in key order, so the result needs no sorting. UnicodeNames has the same
    // keys, so at() finds each of them.
    for (const auto& [points, names] : Characters()) {
        const std::string& name = unicodeNames.at(points);
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return holds(name, w); })) {
            out.push_back({points, names});
        }
    }
    return out;
}

// The result is a view into the caller's text, not a copy.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

const char* UserText(EntityQueryError error) {
    switch (error) {
    case EntityQueryError::Empty: return "Nothing to search for";
    case EntityQueryError::UnknownName: return "Unknown entity";
    case EntityQueryError::BadReference: return "Not a Unicode character";
    case EntityQueryError::NothingFound: return "No character found";
    case EntityQueryError::NotUtf8: return "Not valid UTF-8";
    }
    return "Unknown entity";
}

EntityQueryResult SearchEntities(std::string_view query) {
    // One blank is a character of its own; otherwise blanks around the query do not count.
    const std::string_view q = query == " " ? query : Trim(query);
    if (q.empty()) return {{}, EntityQueryError::Empty};
    // An overlong "/" (C0 AF) must not pass for "/": only well-formed UTF-8 is searched.
    if (!base::IsValidUtf8(q)) return {{}, EntityQueryError::NotUtf8};
    if (const auto numeric = NumericQuery(q)) {
        if (*numeric == 0) return {{}, EntityQueryError::BadReference};
        return {{CharacterOf(std::u32string(1, *numeric))}, std::nullopt};
    }
    // This comes before the name test, so a lone "&" or ";" is answered as a character and not as
    // an unknown name.
    if (const auto single = SingleCharacter(q)) return {{CharacterOf(std::u32string(1, *single))}, std::nullopt};
    // "&name", "name;" and "&name;" can only be names.
    const bool markedName = q.front() == '&' || q.back() == ';';
    std::string_view name = q;
    if (!name.empty() && name.front() == '&') name.remove_prefix(1);
    name = WithoutSemicolon(name);
    // A text with a blank inside cannot be a name, so "left arrow" goes straight on to the word
    // search.
    if (!name.empty() && name.find_first_of(" \t") == std::string_view::npos) {
        auto found = ByName(name);
        if (!found.empty()) return {std::move(found), std::nullopt};
    }
    // An unmarked text that is no name, such as "arrow", may still be a word of a Unicode name.
    if (markedName) return {{}, EntityQueryError::UnknownName};
    auto found = ByWords(q);
    if (found.empty()) return {{}, EntityQueryError::NothingFound};
    return {std::move(found), std::nullopt};
}

std::string UnicodeName(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        if (!out.empty()) out += " + ";
        char buffer[256];
        UErrorCode status = U_ZERO_ERROR;
        // Three kinds of name are tried in turn: the standard name, an alias, then ICU's extended
        // form. The status is reset before each new try because ICU functions do nothing when
        // handed a failed status.
        int32_t n = u_charName(static_cast<UChar32>(cp), U_UNICODE_CHAR_NAME, buffer, sizeof buffer, &status);
        if (U_FAILURE(status) || n <= 0) {
            status = U_ZERO_ERROR;
            n = u_charName(static_cast<UChar32>(cp), U_CHAR_NAME_ALIAS, buffer, sizeof buffer, &status);
        }
        if (U_FAILURE(status) || n <= 0) {
            status = U_ZERO_ERROR;
            n = u_charName(static_cast<UChar32>(cp), U_EXTENDED_CHAR_NAME, buffer, sizeof buffer, &status);
        }
        if (U_SUCCESS(status) && n > 0)
            out.append(buffer, static_cast<std::size_t>(std::min<int32_t>(n, sizeof buffer - 1)));
    }
    return out;
}

std::string Utf8(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) base::AppendUtf8(out, cp);
    return out;
}

std::string CodePointText(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        char buffer[16];
        // Four digits are the least, not the most: U+00E9 is padded, U+1D504 keeps its five.
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(cp));
        out += buffer;
    }
    return out;
}

std::string DecimalReference(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) out += "&#" + std::to_string(static_cast<unsigned>(cp)) + ";";
    return out;
}

std::string HexReference(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "&#x%X;", static_cast<unsigned>(cp));
        out += buffer;
    }
    return out;
}

// A character without names gives an empty text.
std::string NamedReferences(const FoundCharacter& found) {
    std::string out;
    for (std::string_view n : found.Names) {
        if (!out.empty()) out += ' ';
        out += '&';
        out += n;
        out += ';';
    }
    return out;
}

std::string PreferredReference(const FoundCharacter& found) {
    // Returns the first accepted name in the stored order, so each call below is one step of
    // preference and the order of the calls decides.
    const auto pick = [&](auto&& accept) -> std::optional<std::string> {
        for (std::string_view n : found.Names) {
            if (accept(n)) return "&" + std::string(n) + ";";
        }
        return std::nullopt;
    };
    // For ® both "REG" and "reg" are in the list without ";", and the capitals test leaves "reg".
    if (auto r = pick([](std::string_view n) { return IsLegacyName(n) && !AllUpper(n); })) return *r;
    if (auto r = pick([](std::string_view n) {
            return std::none_of(n.begin(), n.end(),
                                [](char ch) { return std::isupper(static_cast<unsigned char>(ch)); });
        }))
        return *r;
    if (auto r = pick([](std::string_view n) { return !AllUpper(n); })) return *r;
    // Reached by a character named in capitals alone: "ETH" fails the three tests above and is
    // taken here as "&ETH;".
    if (auto r = pick([](std::string_view) { return true; })) return *r;
    return DecimalReference(found.CodePoints);
}

std::string EntityLine(const FoundCharacter& found) {
    // One control code among the code points is enough to empty the first field.
    const bool control = std::any_of(found.CodePoints.begin(), found.CodePoints.end(),
                                     [](char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); });
    // The tabs are written even around empty fields, so each line has six fields.
    return (control ? std::string() : Utf8(found.CodePoints)) + '\t' + CodePointText(found.CodePoints) + '\t' +
           NamedReferences(found) + '\t' + DecimalReference(found.CodePoints) + '\t' + HexReference(found.CodePoints) +
           '\t' + UnicodeName(found.CodePoints);
}

}  // namespace chars

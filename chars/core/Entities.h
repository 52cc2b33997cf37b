#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chars {

// One named character reference of HTML: its name as the list spells it (with the ";" where
// it has one) and the one or two code points it stands for (Second is 0 for one).
struct EntityEntry {
    std::string_view Name;
    char32_t First;
    char32_t Second;
};

inline constexpr int kEntityCount = 2231;
// In byte order of the names, so a name is found by binary search.
const std::array<EntityEntry, kEntityCount>& EntityTable();

// A character as the search answers it: its code points and every name of it that ends in ";"
// (written without "&" and ";"), in byte order.
struct FoundCharacter {
    std::u32string CodePoints;
    std::vector<std::string_view> Names;
    bool operator==(const FoundCharacter&) const = default;
};

enum class EntityQueryError {
    Empty,
    UnknownName,   // "&name;" or "name;" that the list does not hold
    BadReference,  // U+XXXX, &#n; or &#xh; outside Unicode's scalar values
    NothingFound,  // words that no character's name holds
    NotUtf8,       // a query that is not well-formed UTF-8 (overlong, a surrogate, past U+10FFFF, cut short)
};
const char* EntityQueryErrorText(EntityQueryError error);

// The search: a name with or without "&" and ";" (exact first, then ignoring case); one
// character; "U+XXXX"; "&#n;" or "&#xh;"; or words that must all appear in the character's
// Unicode name, ignoring case, each at the start of one of its words ("left arrow" finds
// LEFTWARDS ARROW). Characters come in order of their code points.
struct EntityQueryResult {
    std::vector<FoundCharacter> Found;
    std::optional<EntityQueryError> Error;
};
EntityQueryResult SearchEntities(std::string_view query);

// The Unicode name of each code point, joined by " + " for two; "<control-0009>" style for the
// controls that have no name.
std::string UnicodeName(std::u32string_view codePoints);

std::string Utf8(std::u32string_view codePoints);
// "U+00E9", space-separated for two.
std::string CodePointText(std::u32string_view codePoints);
// "&#233;" and "&#xE9;", one reference per code point.
std::string DecimalReference(std::u32string_view codePoints);
std::string HexReference(std::u32string_view codePoints);
// "&eacute;", space-separated.
std::string NamedReferences(const FoundCharacter& found);
// The one name to copy, with "&" and ";": the classic HTML name where there is one ("&reg;",
// not "&REG;" or "&circledR;"), else the first in small letters ("&larr;", not "&LeftArrow;"),
// else the first not in capitals; "&#n;" for a character without a name.
std::string PreferredReference(const FoundCharacter& found);

// The tab-separated line of the command line: character, code points, names, &#n;, &#xH;,
// Unicode name. A control character's own field is left empty, so that it cannot break the line.
std::string EntityLine(const FoundCharacter& found);

}  // namespace chars

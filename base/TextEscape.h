#pragma once

#include <string>
#include <string_view>

namespace base {

// The escapes that put a name the file system gave into another language unchanged. A name is
// any bytes but "/" and NUL: it may hold controls, backslashes and bytes that are not UTF-8.

// & < > and " as character references, so a name cannot end an attribute or open a tag.
std::string HtmlEscape(std::string_view text);
// What becomes of well-formed UTF-8 past ASCII. A page that declares no encoding is read in
// whatever one the browser guesses, and a guess from a few names is often Latin-1: such a page
// keeps to ASCII, with references in its text and percent-encoded UTF-8 in its sources.
enum class NonAscii { Keep, Escape };

// Text for a page to show, HtmlEscape'd: each ill-formed UTF-8 part as U+FFFD and each control
// as a numeric reference, so a newline in a name stays in its line. With NonAscii::Escape each
// character past ASCII is a numeric reference too (U+FFFD as &#65533;).
std::string HtmlText(std::string_view text, NonAscii nonAscii = NonAscii::Keep);

// A path as a relative or absolute URL that a browser resolves to that same file, before
// HtmlEscape. Percent-encoded: % # ?, every control, the backslash (a "/" in file URLs), bytes
// that are not UTF-8, a space at either end (stripped from URLs), and any colon before the
// first "/" (else "c:x.png" has the scheme "c"). Two or more leading slashes would start a host
// name: "/." goes in front, which names the same folder. Well-formed UTF-8 stays as it is,
// unless NonAscii::Escape asks for its bytes percent-encoded.
std::string PercentEncodeSrc(std::string_view path, NonAscii nonAscii = NonAscii::Keep);

// A JSON string, quotes included, that is always valid UTF-8: " and \ escaped, controls as
// \n, \r, \t or \u00XX, and each ill-formed UTF-8 part as \ufffd (as browsers and Python's
// "replace" decode it). JsonByteArray gives the bytes exactly, as a JSON array of numbers.
std::string JsonString(std::string_view text);
std::string JsonByteArray(std::string_view bytes);

// A name for one line of a message: \ as \\, newline, tab and CR as \n, \t and \r, and every
// other control (C0, DEL, C1) and each byte that is not UTF-8 as \xHH.
std::string OneLineText(std::string_view text);

}  // namespace base

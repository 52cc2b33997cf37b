#pragma once

#include <string>
#include <string_view>

namespace base {

// The escapes that put a name the file system gave into another language unchanged. A name is
// any bytes but "/" and NUL: it may hold controls, backslashes and bytes that are not UTF-8.

// & < > and " as character references, so a name cannot end an attribute or open a tag.
std::string HtmlEscape(std::string_view text);
// Text for a page to show, HtmlEscape'd: each ill-formed UTF-8 part as U+FFFD and each control
// as a numeric reference. A page without a declared encoding is read as UTF-8 only while it
// looks like UTF-8 text; a stray byte or control makes a browser take another encoding, and
// then the page's UTF-8 sources name other files. A newline in a name stays in its line, too.
std::string HtmlText(std::string_view text);

// A path as a relative or absolute URL that a browser resolves to that same file, before
// HtmlEscape. Percent-encoded: % # ?, every control, the backslash (a "/" in file URLs), bytes
// that are not UTF-8, a space at either end (stripped from URLs), and any colon before the
// first "/" (else "c:x.png" has the scheme "c"). Two or more leading slashes would start a host
// name: "/." goes in front, which names the same folder. Well-formed UTF-8 stays as it is.
std::string PercentEncodeSrc(std::string_view path);

// A JSON string, quotes included, that is always valid UTF-8: " and \ escaped, controls as
// \n, \r, \t or \u00XX, and each ill-formed UTF-8 part as \ufffd (as browsers and Python's
// "replace" decode it). JsonByteArray gives the bytes exactly, as a JSON array of numbers.
std::string JsonString(std::string_view text);
std::string JsonByteArray(std::string_view bytes);

// A name for one line of a message: \ as \\, newline, tab and CR as \n, \t and \r, and every
// other control (C0, DEL, C1) and each byte that is not UTF-8 as \xHH.
std::string OneLineText(std::string_view text);

}  // namespace base

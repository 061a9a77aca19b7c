#pragma once

// Small text helpers that several screens share.

#include "theme/text_theme.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace nuvra {

// The placeholder of instruction texts that refer to the left or right side of the body.
inline constexpr QStringView kSidePlaceholder = u"{side}";

// Splits around the first "{side}" only: the text before it, "{side}", and the whole rest
// (further placeholders left in it). A text without the placeholder is one part.
QStringList controlledSplit(const QString &text);

// Runs of spaces collapsed to one, every word capitalised.
QString toTitleCase(const QString &text);

// The first character in upper case, the rest in lower case.
QString toCapitalized(const QString &text);

// "m:ss": the minutes rounded toward zero, the seconds modulo 60 (never negative), padded.
QString toMinutesFormat(int seconds);

struct TextRun {
    QString text;
    TextStyle style;

    bool operator==(const TextRun &) const = default;
};

// An instruction with the side highlighted: every "{side}" becomes " <side>" in `sideStyle`
// followed by " Side" in `baseStyle`, the text around it non-empty runs in `baseStyle`. A text
// without the placeholder is one run, followed by the side runs when `appendSide` is set.
std::vector<TextRun> generateListText(const QString &side, bool appendSide,
                                      const TextStyle &baseStyle, const TextStyle &sideStyle,
                                      const QString &text);

// The most of one text from the backend (a name, a title, a label, a description, a tip) that a
// screen lays out: many screens full, and no more, so that no answer makes a page lay out
// megabytes of text.
inline constexpr qsizetype kMaxShownTextLength = 4000;

// `text` as a screen shows it: whole when it fits in `maxLength` UTF-16 units, otherwise cut on
// a character boundary (never inside a surrogate pair, never between a letter and its marks) and
// ended with "…", all within `maxLength`. For display only: what goes back to the backend is
// never cut.
QString shownText(const QString &text, qsizetype maxLength = kMaxShownTextLength);

// Each text as shown (lists of tips, cues, lines).
QStringList shownTexts(const QStringList &texts, qsizetype maxLength = kMaxShownTextLength);

// The texts one per line, or "None" for an empty list.
QString addBreakLinesToList(const QStringList &list);

// Whether at least one element of `a` is also in `b`.
template <class A, class B> bool elementsAppearInBothList(const A &a, const B &b) {
    return std::ranges::any_of(a, [&](const auto &element) {
        return std::ranges::find(b, element) != std::ranges::end(b);
    });
}

} // namespace nuvra

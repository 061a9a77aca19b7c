#include "theme/text_helpers.h"

#include <QCoreApplication>

#include <QTextBoundaryFinder>

#include <algorithm>

namespace nuvra {

QStringList controlledSplit(const QString &text) {
    const qsizetype at = text.indexOf(kSidePlaceholder);
    if (at < 0)
        return {text};
    return {text.left(at), kSidePlaceholder.toString(), text.mid(at + kSidePlaceholder.size())};
}

QString toTitleCase(const QString &text) {
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && collapsed.endsWith(u' '))
            continue;
        collapsed += c;
    }
    QStringList words = collapsed.split(u' ');
    for (QString &word : words)
        word = toCapitalized(word);
    return words.join(u' ');
}

QString toCapitalized(const QString &text) {
    if (text.isEmpty())
        return text;
    // Keep a surrogate pair together as one character.
    const qsizetype first = text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first).toLower();
}

QString toMinutesFormat(int seconds) {
    const int minutes = seconds / 60; // C++ division rounds toward zero
    const int rest = (seconds % 60 + 60) % 60;
    return QString::number(minutes) + u':' + QString::number(rest).rightJustified(2, u'0');
}

std::vector<TextRun> generateListText(const QString &side, bool appendSide,
                                      const TextStyle &baseStyle, const TextStyle &sideStyle,
                                      const QString &text) {
    std::vector<TextRun> runs;
    const auto appendSideRuns = [&] {
        runs.push_back({u' ' + side, sideStyle});
        runs.push_back({QCoreApplication::translate("TextHelpers", " Side"), baseStyle});
    };
    if (!text.contains(kSidePlaceholder)) {
        runs.push_back({text, baseStyle});
        if (appendSide)
            appendSideRuns();
        return runs;
    }
    // The rest after a placeholder is split again, so that the words around a second "{side}"
    // are kept rather than swallowed with it.
    QString rest = text;
    while (rest.contains(kSidePlaceholder)) {
        const QStringList parts = controlledSplit(rest);
        if (!parts[0].isEmpty())
            runs.push_back({parts[0], baseStyle});
        appendSideRuns();
        rest = parts[2];
    }
    if (!rest.isEmpty())
        runs.push_back({rest, baseStyle});
    return runs;
}

QString addBreakLinesToList(const QStringList &list) {
    return list.isEmpty() ? QCoreApplication::translate("TextHelpers", "None") : list.join(u'\n');
}

QString shownText(const QString &text, qsizetype maxLength) {
    if (text.size() <= maxLength)
        return text;
    if (maxLength <= 0)
        return QString();
    const qsizetype room = maxLength - 1; // for the ellipsis
    // Only the text around the cut decides where a character ends; a few units of what follows
    // are enough, so a text of megabytes is never scanned whole.
    const qsizetype window = std::min(text.size(), room + 16);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), window);
    finder.setPosition(room);
    qsizetype cut = finder.isAtBoundary() ? room : finder.toPreviousBoundary();
    if (cut <= 0) {
        // One character longer than the room (a letter with thousands of marks): cut between
        // code points at least.
        cut = room;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
    }
    return text.left(cut) + QChar(0x2026);
}

QStringList shownTexts(const QStringList &texts, qsizetype maxLength) {
    QStringList shown;
    shown.reserve(texts.size());
    for (const QString &text : texts)
        shown.append(shownText(text, maxLength));
    return shown;
}

} // namespace nuvra

#pragma once

// Cuts a byte stream into lines ended by "\n", within a bound on a line's length, for the readers
// of JSON lines (the host channel, the demo's inspector). A line is taken without its "\n" and
// without surrounding whitespace; blank lines are skipped. A line longer than the bound is
// reported once, as soon as the bound is passed, and the rest of it up to its "\n" is dropped
// unread, so a peer that never ends a line costs at most the bound. A line that is not valid
// UTF-8 is reported as such, never handed on as text.
//
//   LineReader reader(kMaxLineBytes);
//   reader.feed(bytes);
//   while (auto line = reader.take())
//       line->kind == LineReader::Kind::Text ? handle(line->text) : refuse(*line);

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <optional>

namespace nuvra {

class LineReader {
public:
    enum class Kind { Text, TooLong, NotUtf8 };
    struct Line {
        Kind kind = Kind::Text;
        // The line; for a line too long, its first kHeadBytes bytes only.
        QByteArray text;
    };
    // What is kept of a line too long, enough to read the id a line opens with.
    static constexpr qsizetype kHeadBytes = 64;

    explicit LineReader(qsizetype maxLineBytes)
        : m_maxLineBytes(maxLineBytes) {}

    qsizetype maxLineBytes() const { return m_maxLineBytes; }

    void feed(QByteArrayView bytes);
    // The input ended: a last line without its "\n" counts as a line.
    void finish();

    // The next line read whole, oldest first.
    std::optional<Line> take();
    bool hasLine() const { return !m_lines.empty(); }
    // Bytes of a line still waiting for its "\n".
    qsizetype partialBytes() const { return m_partial.size(); }

private:
    void endLine();

    qsizetype m_maxLineBytes;
    QByteArray m_partial;
    bool m_skipping = false; // inside a line already reported too long
    std::deque<Line> m_lines;
};

} // namespace nuvra

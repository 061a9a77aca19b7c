/*
 * Collects bytes in m_partial until a newline arrives, then queues the trimmed line for take.
 * Chunks may split a line anywhere, even inside a character, so UTF-8 is checked only on the whole
 * line.
 */
#include "platform/line_reader.h"

namespace nuvra {

void LineReader::feed(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        if (!m_skipping) {
            if (m_partial.size() + piece.size() > m_maxLineBytes) {
                // Up to 64 more bytes fill the head without copying the whole piece: with 10 bytes
                // held, 54 of them end up in it.
                m_partial.append(piece.first(std::min(piece.size(), kHeadBytes)));
                m_lines.push_back(
                    {Kind::TooLong, m_partial.first(std::min(m_partial.size(), kHeadBytes))});
                m_partial.clear();
                m_skipping = true;
            } else {
                m_partial.append(piece);
            }
        }
        if (end < 0)
            return;
        endLine();
        bytes = bytes.sliced(end + 1);
    }
}

void LineReader::finish() {
    endLine();
}

void LineReader::endLine() {
    // A line being skipped was already queued as TooLong, so its end only resets the state.
    if (!std::exchange(m_skipping, false)) {
        const QByteArray text = m_partial.trimmed();
        if (!text.isEmpty())
            m_lines.push_back(
                {QByteArrayView(text).isValidUtf8() ? Kind::Text : Kind::NotUtf8, text});
    }
    m_partial.clear();
}

std::optional<LineReader::Line> LineReader::take() {
    if (m_lines.empty())
        return std::nullopt;
    Line line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

} // namespace nuvra

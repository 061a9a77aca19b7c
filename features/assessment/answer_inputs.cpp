/*
 * Holds the state behind the answer controls of a question: two sliders, a drop-down and a
 * multiple choice. The choice-based ones share a base that watches a list of choices and passes
 * its row changes on as choicesChanged(). User input is checked or clamped, stored, announced to
 * the view and then sent out through answered(). The video slider has no choices: it loads a
 * player in a coroutine once attached, and its answer is a position in whole seconds.
 */
#include "features/assessment/answer_inputs.h"

#include "media/media_ports.h"
#include "media/video_players.h"

#include <cmath>

namespace nuvra {

namespace {

// A drag report that carries a number.
std::optional<double> dragged(const QVariant &value) {
    // Numeric text such as "3.5" passes; other text does not. NaN is refused because it has no
    // place in a range and cannot be converted to int. Infinity passes, and the callers clamp it.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || std::isnan(number))
        return std::nullopt;
    return number;
}

QColor colourOf(const QVariant &value) {
    return value.value<QColor>();
}

bool given(const QVariant &value) {
    // QML's undefined arrives as an invalid variant and its null as a null one; both count as not
    // given.
    return value.isValid() && !value.isNull();
}

} // namespace

void AnswerInputBase::setChoices(ChoiceListModel *choices) {
    if (choices == m_choices)
        return;
    // Without this, changes in the previous list would still be reported as changes of the new
    // one.
    disconnect(m_rowsChanged);
    m_choices = choices;
    if (choices)
        m_rowsChanged = connect(choices, &RowListModelBase::rowsChanged, this,
                                &AnswerInputBase::choicesChanged);
    Q_EMIT choicesChanged();
}

QString AnswerInputBase::valueAt(int index) const {
    const ChoiceRow *row = m_choices ? m_choices->row(index) : nullptr;
    // A missing row gives a null string, which differs from a row whose value is empty; drag()
    // tests for it with isNull().
    return row ? row->value : QString();
}

ChoiceRow AnswerInputBase::choiceAt(int index) const {
    const ChoiceRow *row = m_choices ? m_choices->row(index) : nullptr;
    return row ? *row : ChoiceRow();
}

DiscreteSliderState::DiscreteSliderState(QObject *parent)
    : AnswerInputBase(parent) {
    // The picture and the description are read from the choices, so new rows can change them while
    // the slider stands still.
    connect(this, &AnswerInputBase::choicesChanged, this, &DiscreteSliderState::currentChanged);
}

QString DiscreteSliderState::picture() const {
    // The slider counts from 1 and the rows from 0, and the fraction is cut off: at 2.9 this is
    // row 1.
    return choiceAt(int(m_current) - 1).image;
}

QString DiscreteSliderState::description() const {
    return choiceAt(int(m_current) - 1).description;
}

void DiscreteSliderState::drag(const QVariant &value) {
    const auto v = dragged(value);
    if (!v)
        return;
    // The fraction is kept for the handle's position, and the answer comes from the whole part:
    // with five choices, 3.6 answers with row 2, and 7.2 is held at 5, which is row 4.
    m_current = std::clamp(*v, 1.0, double(maximum()));
    Q_EMIT currentChanged();
    const QString answer = valueAt(int(m_current) - 1);
    if (!answer.isNull())
        Q_EMIT answered(answer);
}

DropDownState::DropDownState(QObject *parent)
    : AnswerInputBase(parent) {
    // The header flags follow the choices too.
    connect(this, &AnswerInputBase::choicesChanged, this, &DropDownState::selectedChanged);
}

QList<int> DropDownState::values() const {
    QList<int> ids;
    ids.reserve(count());
    if (choices())
        for (const ChoiceRow &choice : choices()->rows())
            ids << choice.choiceId;
    return ids;
}

QList<bool> DropDownState::tappableHeaders() const {
    QList<bool> tappable;
    tappable.reserve(count());
    // Until something is selected every header can be tapped; afterwards the selected one cannot.
    // With values a, b, c and b selected, the result is true, false, true. Rows are compared by
    // value, so rows with equal values behave alike.
    for (int i = 0; i < count(); ++i)
        tappable << (m_selected.isNull() || valueAt(i) != m_selected);
    return tappable;
}

void DropDownState::panelChanged(int index, bool isExpanded) {
    // Closing the open panel keeps its answer.
    if (!isExpanded || index < 0 || index >= count())
        return;
    // Stored before the signals, so that whoever reacts to them reads the new selection.
    m_selected = valueAt(index);
    Q_EMIT selectedChanged();
    Q_EMIT answered(m_selected);
}

QColor DropDownState::panelColor(int index, const QVariant &activated, const QVariant &deactivated,
                                 const QColor &beige) const {
    // Without an activated colour even the picked panel stays beige, and the deactivated colour is
    // ignored.
    if (!given(activated))
        return beige;
    const bool picked = !m_selected.isNull() && valueAt(index) == m_selected;
    if (picked)
        return colourOf(activated);
    return given(deactivated) ? colourOf(deactivated) : beige;
}

void MultipleChoiceState::setInitialValue(const QString &value) {
    m_initial = value;
    // Empty text becomes a null string, the mark for "nothing picked" that look() tests. A preset
    // value is not an answer from the user, so answered() is not emitted.
    m_selected = value.isEmpty() ? QString() : value;
    Q_EMIT selectedChanged();
}

void MultipleChoiceState::setVideo(const QString &video) {
    if (video == m_video)
        return;
    m_video = video;
    Q_EMIT videoChanged();
}

void MultipleChoiceState::tap(int index) {
    if (index < 0 || index >= count())
        return;
    m_selected = valueAt(index);
    Q_EMIT selectedChanged();
    Q_EMIT answered(m_selected);
}

ChoiceLook MultipleChoiceState::look(int index, const QVariant &activated,
                                     const QVariant &deactivated, const QColor &accent,
                                     const QColor &text) const {
    const bool picked = !m_selected.isNull() && valueAt(index) == m_selected;
    // Without an activated colour the picked choice stands out by a border of width 2 on white;
    // with one, the background marks it and the border is dropped.
    if (!given(activated))
        return {.background = QColor(Qt::white),
                .text = picked ? accent : text,
                .borderWidth = picked ? 2 : 0,
                .borderColor = accent};
    return {.background = picked ? colourOf(activated)
                                 : (given(deactivated) ? colourOf(deactivated) : QColor(Qt::white)),
            .text = picked ? accent : text,
            .borderWidth = 0,
            .borderColor = accent};
}

VideoSliderState::VideoSliderState(QObject *parent)
    : ViewModel(parent)
    , m_value(QStringLiteral("0.0").toDouble()) {}

// load() may be suspended at this point. It holds its own copy of the shared flag and, on finding
// it false, returns without touching this object's members.
VideoSliderState::~VideoSliderState() {
    *m_alive = false;
    if (m_player)
        m_player->release();
}

void VideoSliderState::setVideo(const QString &video) {
    if (video == m_video)
        return;
    m_video = video;
    Q_EMIT videoChanged();
}

void VideoSliderState::attached(ModuleScope &) {
    // The address is read here once, so it has to be set before the object is attached.
    load();
}

QCoro::Task<> VideoSliderState::load() {
    // The flag, the providers and the address are copied to locals before the first wait, because
    // this object may be gone when the coroutine resumes.
    const std::shared_ptr<bool> alive = m_alive;
    auto &container = scope()->container();
    const auto cache = container.read(fileCacheProvider);
    const auto players = container.read(videoPlayersProvider);
    const QString url = m_video;
    if (url.isEmpty())
        co_return;
    std::optional<CachedFileInfo> cached;
    // A failed lookup is treated as a video that is not cached.
    try {
        cached = co_await cache->getFileFromCache(url);
    } catch (...) {
    }
    if (!*alive)
        co_return;
    std::shared_ptr<VideoPlayer> player;
    try {
        player = players->create(url, cached);
    } catch (...) {
        co_return; // no video: the empty box stays and the question cannot be answered
    }
    // Stored before initialising, so that the destructor can release a player that is still
    // starting up.
    m_player = player;
    try {
        co_await player->initialize();
    } catch (...) {
        co_return;
    }
    if (!cached) {
        // Fetched for a later visit; its outcome does not matter now.
        [](std::shared_ptr<FileCache> cache, QString url) -> QCoro::Task<> {
            // Cache and address come in as parameters, not captures: parameters live in the
            // coroutine, while the closure itself is gone once the call statement ends.
            try {
                co_await cache->getSingleFile(url);
            } catch (...) {
            }
        }(cache, url);
    }
    if (!*alive)
        co_return;
    // The range is set before readiness is announced, so a view reacting to readyChanged() finds
    // the right maximum.
    setDuration(player->value().duration.count());
    m_ready = true;
    Q_EMIT readyChanged();
    // Paused, not stopped: a paused player draws the frame it is sought to, and never plays.
    player->pause();
    player->seekTo(Milliseconds(0));
}

void VideoSliderState::setDuration(qint64 milliseconds) {
    // Whole seconds, rounded down: 12,900 ms gives 12. A zero or negative duration gives 0.
    const int seconds = milliseconds > 0 ? int(milliseconds / 1000) : 0;
    if (seconds == m_maximum)
        return;
    m_maximum = seconds;
    Q_EMIT maximumChanged();
}

void VideoSliderState::drag(const QVariant &value) {
    const auto v = dragged(value);
    if (!v)
        return;
    m_value = std::clamp(*v, 0.0, double(m_maximum));
    Q_EMIT valueChanged();
    // With a maximum of 12, a drag to 7.8 keeps the handle at 7.8, answers "7" and seeks to 7000
    // ms, so the frame shown matches the answer. The seek waits for m_ready because the player
    // exists before it is initialised.
    const int seconds = int(m_value);
    Q_EMIT answered(QString::number(seconds));
    if (m_player && m_ready)
        m_player->seekTo(Milliseconds(qint64(seconds) * 1000));
}

} // namespace nuvra

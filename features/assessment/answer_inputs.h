#pragma once

// The own state of the four answer inputs and the rules of what they report: each reports the
// user's pick as one answer text, never the absence of one, and nothing when first shown.

#include "features/assessment/choice_list_model.h"
#include "platform/video_player.h"
#include "ui/view_model.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace nuvra {

// The choices are the rows of the list a page model owns; an input follows its rows.
class AnswerInputBase : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(nuvra::ChoiceListModel *choices READ choices WRITE setChoices NOTIFY choicesChanged)
    // The number of choices: what a view's model counts, so that its delegates are made for
    // the choices this input holds.
    Q_PROPERTY(int count READ count NOTIFY choicesChanged)

public:
    using QObject::QObject;
    ChoiceListModel *choices() const { return m_choices; }
    void setChoices(ChoiceListModel *choices);
    int count() const { return m_choices ? m_choices->count() : 0; }
    QString valueAt(int index) const;
    // Choice `index`, or an empty one outside the list.
    Q_INVOKABLE nuvra::ChoiceRow choiceAt(int index) const;

Q_SIGNALS:
    void choicesChanged();
    void answered(const QString &answer);

private:
    QPointer<ChoiceListModel> m_choices;
    QMetaObject::Connection m_rowsChanged;
};

// A slider over pictured choices: positions 1 to N stand for the choices in order.
class DiscreteSliderState : public nuvra::AnswerInputBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString picture READ picture NOTIFY currentChanged)
    Q_PROPERTY(QString description READ description NOTIFY currentChanged)
    Q_PROPERTY(int maximum READ maximum NOTIFY choicesChanged)

public:
    explicit DiscreteSliderState(QObject *parent = nullptr);
    double current() const { return m_current; }
    QString picture() const;
    QString description() const;
    int maximum() const { return std::max(1, count()); }

    // The handle was dragged to `value` (NaN or undefined: ignored).
    Q_INVOKABLE void drag(const QVariant &value);

Q_SIGNALS:
    void currentChanged();

private:
    double m_current = 1;
};

// Unfolding panels, one per choice; opening one picks it, closing keeps the pick.
// The panel list asks for a panel's choice only while the panel is in view, so a long list
// costs its visible panels and two lists of all the panels' ids and header flags.
class DropDownState : public nuvra::AnswerInputBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
    // Every panel's value for the panel list: the choice's id.
    Q_PROPERTY(QList<int> values READ values NOTIFY choicesChanged)
    // Every panel's header opens it, except the selected one's (its icon does).
    Q_PROPERTY(QList<bool> tappableHeaders READ tappableHeaders NOTIFY selectedChanged)

public:
    explicit DropDownState(QObject *parent = nullptr);
    QString selected() const { return m_selected; }
    QList<int> values() const;
    QList<bool> tappableHeaders() const;
    // panelColor for the pick `selected`, which a binding passes to follow it.
    Q_INVOKABLE QColor panelColorFor(const QString &selected, int index, const QVariant &activated,
                                     const QVariant &deactivated, const QColor &beige) const {
        Q_UNUSED(selected)
        return panelColor(index, activated, deactivated, beige);
    }

    // The panel list's report for panel `index`.
    Q_INVOKABLE void panelChanged(int index, bool isExpanded);
    // nuvraBeige for all without the theme's activated colour; else activated for the pick.
    Q_INVOKABLE QColor panelColor(int index, const QVariant &activated, const QVariant &deactivated,
                                  const QColor &beige) const;

Q_SIGNALS:
    void selectedChanged();

private:
    QString m_selected;
};

// How a multiple-choice button is drawn.
struct ChoiceLook {
    Q_GADGET
    QML_VALUE_TYPE(choiceLook)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(int borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)

public:
    QColor background;
    QColor text;
    int borderWidth = 0;
    QColor borderColor;
};

// A grid of buttons: two columns beside a video, one without.
class MultipleChoiceState : public nuvra::AnswerInputBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialValue READ initialValue WRITE setInitialValue NOTIFY selectedChanged)
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(QString video READ video WRITE setVideo NOTIFY videoChanged)
    Q_PROPERTY(int columns READ columns NOTIFY videoChanged)

public:
    using AnswerInputBase::AnswerInputBase;
    QString initialValue() const { return m_initial; }
    // Shown as picked, not reported.
    void setInitialValue(const QString &value);
    QString selected() const { return m_selected; }
    QString video() const { return m_video; }
    void setVideo(const QString &video);
    int columns() const { return m_video.isEmpty() ? 1 : 2; }

    Q_INVOKABLE void tap(int index);
    // look() for the pick `selected`, which a binding passes to follow it.
    Q_INVOKABLE nuvra::ChoiceLook lookFor(const QString &selected, int index,
                                          const QVariant &activated, const QVariant &deactivated,
                                          const QColor &accent, const QColor &text) const {
        Q_UNUSED(selected)
        return look(index, activated, deactivated, accent, text);
    }
    // Button `index`'s look.
    Q_INVOKABLE nuvra::ChoiceLook look(int index, const QVariant &activated,
                                       const QVariant &deactivated, const QColor &accent,
                                       const QColor &text) const;

Q_SIGNALS:
    void selectedChanged();
    void videoChanged();

private:
    QString m_initial;
    QString m_selected;
    QString m_video;
};

// A slider that scrubs through a video: the answer is the whole second the handle is left at.
// Its player plays the cached file when there is one, else the network URL while the file is
// fetched for a later visit; it is never started, only sought, and released with the input.
class VideoSliderState : public nuvra::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString video READ video WRITE setVideo NOTIFY videoChanged)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(int maximum READ maximum NOTIFY maximumChanged)
    Q_PROPERTY(QObject *player READ player NOTIFY readyChanged)
    // The player exists and is initialised: until then the input is an empty box.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit VideoSliderState(QObject *parent = nullptr);
    ~VideoSliderState() override;

    QString video() const { return m_video; }
    void setVideo(const QString &video);
    double value() const { return m_value; }
    int maximum() const { return m_maximum; }
    QObject *player() const { return m_ready ? m_player.get() : nullptr; }
    bool ready() const { return m_ready; }

    // The video's duration; the slider offers its whole seconds.
    Q_INVOKABLE void setDuration(qint64 milliseconds);
    Q_INVOKABLE void drag(const QVariant &value);

Q_SIGNALS:
    void videoChanged();
    void valueChanged();
    void maximumChanged();
    void readyChanged();
    void answered(const QString &answer);

protected:
    void attached(ModuleScope &scope) override;

private:
    QCoro::Task<> load();

    QString m_video;
    double m_value;
    int m_maximum = 0;
    bool m_ready = false;
    std::shared_ptr<VideoPlayer> m_player;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace nuvra

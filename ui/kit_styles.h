#pragma once

// The kit's colour rules: what a view shows when its caller gives a colour, and what it falls
// back to when the caller gives none. The rules are plain functions of the theme; the QML style
// objects below apply them for one view and follow theme changes:
//
//   ButtonStyle { id: style; kind: ButtonStyle.Filled; color: control.backgroundColor
//                 enabled: control.enabled }
//   Rectangle { color: style.background }

#include "theme/app_theme.h"
#include "theme/color_theme.h"
#include "ui/view_model.h"

#include <QColor>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nuvra {

class ThemeObject;

// A colour given from QML, or none: undefined, null and anything that is no valid colour.
std::optional<QColor> givenColor(const QVariant &value);

enum class ButtonKind { Filled, Outlined, Text };

struct ButtonLook {
    QColor background;
    QColor foreground;
    QColor border; // transparent: none
    qreal borderWidth = 0;
    qreal elevation = 0;
    QColor ink;
    bool operator==(const ButtonLook &) const = default;
};

// `color`: the filled button's background, or the text colour of the other two kinds;
// `disabledColor`: the filled button's background while disabled.
ButtonLook buttonLook(ButtonKind kind, const AppTheme &theme, bool enabled,
                      std::optional<QColor> color = {}, std::optional<QColor> disabledColor = {});

struct CardShadow {
    QColor color;
    qreal offsetX = 0;
    qreal offsetY = 0;
    qreal blur = 0;
    bool visible = false;
    bool operator==(const CardShadow &) const = default;
};

// RoundedContainer's shadow: the given one ({color, offsetX, offsetY, blur}; a missing part is
// none), else none with hideDropShadow, else the card shadow.
CardShadow cardShadow(const ColorTheme &colors, const QVariant &given);

enum class ScaffoldKind { Nuvra, Stack };

// The panel of a page frame: the given colour, or white (NuvraScaffold) or nothing
// (StackScaffold, transparent).
QColor scaffoldPanel(ScaffoldKind kind, std::optional<QColor> given);

// Base of the style objects: recomputes whenever its inputs or the theme change.
class KitStyle : public nuvra::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit KitStyle(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();

protected:
    void attached(ModuleScope &scope) override;
    // The theme shown now; the defaults outside a module.
    const AppTheme &appTheme() const;
    const ColorTheme &colorTheme() const;
    void inputChanged() { recompute(); }
    virtual void recompute() = 0;

private:
    ThemeObject *m_theme = nullptr;
};

class ButtonStyle : public nuvra::KitStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(QVariant color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QVariant disabledColor READ disabledColor WRITE setDisabledColor NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY changed)
    Q_PROPERTY(qreal elevation READ elevation NOTIFY changed)
    Q_PROPERTY(QColor inkColor READ inkColor NOTIFY changed)

public:
    enum Kind { Filled, Outlined, Text };
    Q_ENUM(Kind)

    explicit ButtonStyle(QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QVariant color() const { return m_color; }
    void setColor(const QVariant &color);
    QVariant disabledColor() const { return m_disabledColor; }
    void setDisabledColor(const QVariant &color);

    QColor background() const { return m_look.background; }
    QColor foreground() const { return m_look.foreground; }
    QColor border() const { return m_look.border; }
    qreal borderWidth() const { return m_look.borderWidth; }
    qreal elevation() const { return m_look.elevation; }
    QColor inkColor() const { return m_look.ink; }

protected:
    void recompute() override;

private:
    Kind m_kind = Filled;
    bool m_enabled = true;
    QVariant m_color;
    QVariant m_disabledColor;
    ButtonLook m_look;
};

class CardStyle : public nuvra::KitStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant boxShadow READ boxShadow WRITE setBoxShadow NOTIFY changed)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY changed)
    Q_PROPERTY(qreal shadowOffsetX READ shadowOffsetX NOTIFY changed)
    Q_PROPERTY(qreal shadowOffsetY READ shadowOffsetY NOTIFY changed)
    Q_PROPERTY(qreal shadowBlur READ shadowBlur NOTIFY changed)
    Q_PROPERTY(bool shadowVisible READ shadowVisible NOTIFY changed)

public:
    explicit CardStyle(QObject *parent = nullptr);

    QVariant boxShadow() const { return m_given; }
    void setBoxShadow(const QVariant &shadow);
    QColor shadowColor() const { return m_shadow.color; }
    qreal shadowOffsetX() const { return m_shadow.offsetX; }
    qreal shadowOffsetY() const { return m_shadow.offsetY; }
    qreal shadowBlur() const { return m_shadow.blur; }
    bool shadowVisible() const { return m_shadow.visible; }

protected:
    void recompute() override;

private:
    QVariant m_given;
    CardShadow m_shadow;
};

class ScaffoldStyle : public nuvra::KitStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QVariant panelColor READ panelColor WRITE setPanelColor NOTIFY changed)
    Q_PROPERTY(QColor panel READ panel NOTIFY changed)

public:
    enum Kind { Nuvra, Stack };
    Q_ENUM(Kind)

    explicit ScaffoldStyle(QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QVariant panelColor() const { return m_given; }
    void setPanelColor(const QVariant &color);
    QColor panel() const { return m_panel; }

protected:
    void recompute() override;

private:
    Kind m_kind = Nuvra;
    QVariant m_given;
    QColor m_panel = Qt::white;
};

// AlertDialogView's title: the given colour, or the body colour (nuvraBlack).
class AlertDialogStyle : public nuvra::KitStyle {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant titleColor READ titleColor WRITE setTitleColor NOTIFY changed)
    Q_PROPERTY(QColor title READ title NOTIFY changed)

public:
    explicit AlertDialogStyle(QObject *parent = nullptr);

    QVariant titleColor() const { return m_given; }
    void setTitleColor(const QVariant &color);
    QColor title() const { return m_title; }

protected:
    void recompute() override;

private:
    QVariant m_given;
    QColor m_title;
};

} // namespace nuvra

/*
 * Runs the module under different locales and checks what its screens then say. The screen tests
 * hand a payload from keys() to a ModuleScreen, show it, and collect the texts and accessible
 * names below the top slot with shownTexts(). isPseudo() then judges them: under en_XA a text
 * without brackets has not been through the translation. The other tests need no window: one
 * watches the application's translators while a module comes and goes, and one builds a Module
 * with malformed locale names and expects the constructor to throw.
 */
#include "app/module.h"
#include "app/module_translations.h"
#include "core/json_read.h"
#include "module_harness.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"
#include "ui/navigator.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTranslator>
#include <QtTest>

using namespace nuvra;

namespace {

using testing::descendants;

// What the pseudo-translation makes of a text: bracketed, and longer than the English.
bool isPseudo(const QString &text) {
    // Space around the text is ignored, but both brackets must be at the ends. A translated part
    // joined to a plain one, such as "[...] 3", therefore does not pass.
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

// Every text a user sees or hears below `root`: the texts drawn and the names announced.
QStringList shownTexts(QQuickItem *root) {
    // isVisible() already takes hidden ancestors into account, while opacity() is the item's own
    // value only. The same words can be listed twice, once as drawn text and once as the name of
    // the control around it.
    QStringList all;
    for (auto *item : descendants(root)) {
        if (!item->isVisible() || item->opacity() == 0)
            continue;
        const QVariant text = item->property("text");
        // Other types may have a `text` property too; only a QQuickText counts here as drawn text.
        if (item->inherits("QQuickText") && !text.toString().trimmed().isEmpty())
            all << text.toString();
        if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(item)) {
            const QString name = a->text(QAccessible::Name);
            // Static text is left out because its accessible name would repeat what was drawn.
            if (!name.isEmpty() && a->role() != QAccessible::StaticText)
                all << name;
        }
    }
    return all;
}

Json keys(const char *startingPage) {
    // Nothing listens on port 1: pages that fetch show the error screen.
    return Json{{"apiKey", "k"},
                {"userId", "u"},
                {"apiBaseUrl", "http://127.0.0.1:1"},
                {"startingPage", startingPage}};
}

// A host's own translator, which the module must leave in place.
class HostTranslator : public QTranslator {
public:
    // A QTranslator with no file loaded reports itself empty, and installTranslator() returns
    // false for an empty one. Without this override the check on installing the host's translator
    // would fail.
    bool isEmpty() const override { return false; }
    // A null string means "not mine", and Qt goes on to the next translator and at last to the
    // source text. An empty string that is not null would be taken as the translation.
    QString translate(const char *context, const char *source, const char *, int) const override {
        return QByteArray(context) == "HostScreen" ? "host: " + QString::fromUtf8(source)
                                                   : QString();
    }
};

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void localeChoosesTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("pseudo");
        QTest::newRow("English, the source language") << "en_US" << false;
        QTest::newRow("no translation shipped") << "de_DE" << false;
        QTest::newRow("pseudo locale") << "en_XA" << true;
        QTest::newRow("pseudo locale with a dash") << "en-XA" << true;
    }
    void localeChoosesTheLanguage() {
        QFETCH(QString, locale);
        QFETCH(bool, pseudo);
        testing::ModuleScreen s(nullptr, locale);
        s.getResult(keys("health-score")); // no start page: the directory
        QVERIFY(s.show());
        QCOMPARE(s.routes(), QStringList{"directory"});
        // The reported language is the one in use, not the one asked for: "de_DE" falls back to
        // "en_US", and "en-XA" is reported as "en_XA".
        const QString language = pseudo ? "en_XA" : "en_US";
        QCOMPARE(s.module.uiLanguage(), language);
        // QML reads the language from its engine, so the engine has to agree with the module.
        QCOMPARE(s.module.engine().uiLanguage(), language);

        const QStringList texts = shownTexts(s.topSlot());
        QVERIFY(!texts.isEmpty());
        if (pseudo) {
            QVERIFY(!texts.contains("Test your moves"));
            // The accented fragment spans the end of "Test" and the word "your", which picks out
            // this title among the other pseudo texts without spelling it all out.
            const auto found = std::find_if(texts.begin(), texts.end(), [](const QString &t) {
                return isPseudo(t) && t.contains(u"ţ ýöûŕ");
            });
            QVERIFY2(found != texts.end(), qPrintable(texts.join(" | ")));
            // The English title has 15 characters, so the pseudo one needs at least int(22.5) =
            // 22.
            QVERIFY(found->size() >= int(1.5 * QStringLiteral("Test your moves").size()));
        } else {
            QVERIFY2(texts.contains("Test your moves"), qPrintable(texts.join(" | ")));
            QVERIFY(std::none_of(texts.begin(), texts.end(), isPseudo));
        }
    }

    // Every text the module shows, from QML and from C++, goes through the translation: with
    // the pseudo locale nothing English is left on these screens (they show no backend data).
    void everyTextIsTranslated_data() {
        QTest::addColumn<QString>("startingPage");
        QTest::addColumn<QString>("route");
        QTest::newRow("directory") << "health-score"
                                   << "directory";
        QTest::newRow("dashboard") << "movement-health-dashboard"
                                   << "movement-health-dashboard";
        // The payload names the relief page but carries no reliefId, which leads to the
        // "empty-keys" route.
        QTest::newRow("missing keys") << "relief"
                                      << "empty-keys";
        QTest::newRow("error screen") << "assessments"
                                      << "assessments";
        QTest::newRow("builder's error screen") << "session-builder"
                                                << "session-builder";
    }
    void everyTextIsTranslated() {
        QFETCH(QString, startingPage);
        QFETCH(QString, route);
        testing::ModuleScreen s(nullptr, "en_XA");
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while keys() builds the payload.
        s.getResult(keys(startingPage.toUtf8().constData()));
        QVERIFY(s.show());
        QCOMPARE(s.routes(), QStringList{route});
        // These two pages fetch first. Without the wait, the texts could be those of the loading
        // state instead of the error screen.
        if (route == "assessments" || route == "session-builder")
            QTRY_VERIFY(s.find("errorScreen") && s.find("errorScreen")->isVisible());
        const QStringList texts = shownTexts(s.topSlot());
        QVERIFY(!texts.isEmpty());
        // All untranslated texts are gathered before the check, so one failure names every one of
        // them.
        QStringList english;
        for (const auto &t : texts)
            if (!isPseudo(t))
                english << t;
        QVERIFY2(english.isEmpty(), qPrintable(english.join(" | ")));
        s.save("translations", QString(QTest::currentDataTag()).replace(' ', '_'));
    }

    // A longer language on a small phone: the relief pages' text block stays above their
    // button (it scrolls in the space between), instead of running under it.
    void reliefTextStaysAboveItsButtonOnASmallPhone() {
        testing::ModuleScreen s(nullptr, "en_XA");
        Json payload = keys("relief");
        // With an id the relief page itself opens, instead of the screen for missing keys.
        payload["reliefId"] = 1;
        s.getResult(payload);
        QVERIFY(s.show());
        s.view.resize(320, 568);
        QCOMPARE(s.routes(), QStringList{"relief"});
        QQuickItem *block = s.find("reliefIntroBlock");
        QQuickItem *button = s.find("reliefButton");
        QVERIFY(block && button);
        // Both items fade in, so the geometry is read only once they are fully opaque.
        QTRY_COMPARE(block->opacity(), 1.0);
        QTRY_COMPARE(button->opacity(), 1.0);
        QVERIFY(isPseudo(button->property("text").toString()));
        // What is drawn of the block: its rectangle cut by the nearest clipping ancestor.
        QRectF drawn = block->mapRectToScene(block->boundingRect());
        // The walk goes on to the root, so each clipping ancestor cuts the rectangle further. A
        // block from 100 to 700 inside a clip from 0 to 450 is drawn down to 450, and that is the
        // edge compared with the button.
        for (QQuickItem *up = block->parentItem(); up; up = up->parentItem())
            if (up->clip())
                drawn &= up->mapRectToScene(up->boundingRect());
        const QRectF buttonRect = button->mapRectToScene(button->boundingRect());
        QVERIFY2(drawn.bottom() <= buttonRect.top(),
                 qPrintable(QStringLiteral("text to %1, button from %2")
                                .arg(drawn.bottom())
                                .arg(buttonRect.top())));
        // Making room for the button must not push the text out over the top of the window.
        QVERIFY(drawn.top() >= 0);
        s.save("translations", "relief_320x568");
    }

    // The module's translator comes and goes with the module; the host's stays.
    void translatorLeavesWithTheModule() {
        HostTranslator host;
        QVERIFY(QCoreApplication::installTranslator(&host));
        // A lambda, so that each call looks the text up again with the translators installed at
        // that moment.
        const auto english = [] {
            return QCoreApplication::translate("ErrorScreen", "Something went wrong.");
        };
        QCOMPARE(english(), "Something went wrong.");
        {
            // The inner block bounds the module's life: the checks after it run once the harness
            // is destroyed. While it lives, its translator is asked before the host's, being
            // installed later, and must let "HostScreen" texts through.
            testing::ModuleHarness h(nullptr, "en_XA");
            QVERIFY(isPseudo(english()));
            QCOMPARE(QCoreApplication::translate("HostScreen", "Hello"), "host: Hello");
        }
        QCOMPARE(english(), "Something went wrong.");
        QCOMPARE(QCoreApplication::translate("HostScreen", "Hello"), "host: Hello");
        QCoreApplication::removeTranslator(&host);
    }

    void malformedLocaleIsRefused_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("a path") << "../../tmp/evil";
        QTest::newRow("a space") << "de DE";
        QTest::newRow("one letter") << "d";
        QTest::newRow("a resource path") << ":/i18n/nuvra_en_XA";
        // The name is well formed at its start and 43 characters long, so only its length can rule
        // it out.
        QTest::newRow("too long") << "de_" + QString(40, u'x');
    }
    void malformedLocaleIsRefused() {
        QFETCH(QString, locale);
        QVERIFY(!ModuleTranslations::isValidLocaleName(locale));
        // The channel pointer made from `pair` below shares ownership of the whole pair, so the
        // pair lives as long as anyone holds its module end.
        auto pair = std::make_shared<InProcessChannelPair>();
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            Module({.hostChannel = std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()),
                    .viewCloser = std::make_shared<FakeViewCloser>(),
                    .locale = locale}));
    }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"

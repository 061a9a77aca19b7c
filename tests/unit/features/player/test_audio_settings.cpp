/*
 * Checks the three audio switches as two providers hold them. Each test that needs shared state
 * makes its own Container, so a toggle made in one test cannot reach another. Toggles go through
 * the notifier of one provider; the test then reads both providers and counts what the listener
 * saw.
 */
#include "audio_settings.h"

#include <QtTest>

using namespace nuvra;

class TestAudioSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshRunHasEverythingOn() {
        Container container;
        const AudioSettings on{true, true, true};
        QCOMPARE(container.read(prescriptionAudioSettingsControllerProvider), on);
        QCOMPARE(container.read(audioSettingsControllerProvider), on);
        QCOMPARE(on.toString(),
                 QString("AudioSettings(audioName: true, timingCues: true, formTips: true)"));
    }

    // Each operation inverts its own field only, and only in its own holder.
    void togglesAreSeparatePerHolder_data() {
        QTest::addColumn<int>("field");
        QTest::newRow("audioName") << 0;
        QTest::newRow("timingCues") << 1;
        QTest::newRow("formTips") << 2;
    }
    void togglesAreSeparatePerHolder() {
        QFETCH(int, field);
        Container container;
        int published = 0;
        auto watch =
            container.listen(prescriptionAudioSettingsControllerProvider, [&] { ++published; });
        auto &prescription = container.notifier(prescriptionAudioSettingsControllerProvider);
        const auto toggle = [&] {
            if (field == 0)
                prescription.setAudioName();
            else if (field == 1)
                prescription.setTimingCues();
            else
                prescription.setFormTips();
        };
        toggle();
        const AudioSettings changed = container.read(prescriptionAudioSettingsControllerProvider);
        // With field 0 this expects false (0 != 0) and the next two lines expect true, so each row
        // checks the flipped switch and the two untouched ones.
        QCOMPARE(changed.audioName, field != 0);
        QCOMPARE(changed.timingCues, field != 1);
        QCOMPARE(changed.formTips, field != 2);
        QCOMPARE(published, 1);
        QCOMPARE(container.read(audioSettingsControllerProvider), AudioSettings{});
        // The second toggle has to bring back the default, which shows that the operation inverts
        // the field and does not merely switch it off.
        toggle();
        QCOMPARE(container.read(prescriptionAudioSettingsControllerProvider), AudioSettings{});
    }

    void copyWithKeepsOmittedFields() {
        const AudioSettings s = AudioSettings{}.copyWith({.timingCues = false});
        QCOMPARE(s, (AudioSettings{.audioName = true, .timingCues = false, .formTips = true}));
    }
};

QTEST_GUILESS_MAIN(TestAudioSettings)
#include "test_audio_settings.moc"

#include "bridge/host_ports.h"
#include "bridge/method_channel_service.h"
#include "bridge/module_keys_manager.h"
#include "platform/fakes/fake_view_closer.h"
#include "platform/in_process_channel.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <QtTest>

using namespace nuvra;

// Mangled host payloads: every one is either applied or refused with an error; none crashes,
// and a refused one leaves the keys as they were.
class TestPayloadRobustness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mutatedPayloadsAreAppliedOrRefused() {
        auto pair = std::make_shared<InProcessChannelPair>();
        Container c;
        c.overrideWithValue(hostChannelProvider,
                            std::shared_ptr<MethodChannel>(pair, &pair->moduleChannel()));
        c.overrideWithValue(viewCloserProvider,
                            std::shared_ptr<ViewCloser>(std::make_shared<FakeViewCloser>()));
        auto service = c.read(invokeMethodChannelProvider);

        const std::string seed =
            Json{{"apiKey", "k"},
                 {"userId", "u"},
                 {"startingPage", "assessment"},
                 {"assessmentId", 3},
                 {"reliefId", 1},
                 {"workoutId", 2},
                 {"primaryColor", "#3E66B9"},
                 {"isAppBarTransparent", false},
                 {"dashboard_items", {"minis", "assessments"}},
                 {"workout_categories", {{{"id", 1}}}},
                 {"theme", {{"colors", {{"nuvra_navy", "#000"}}}, {"text_styles", Json::object()}}}}
                .dump();
        const std::string alphabet = "{}[]\",:0123456789.-eE truefalsn#\\u";
        QRandomGenerator random(20261220);
        int applied = 0, refused = 0;
        for (int round = 0; round < 3000; ++round) {
            std::string text = seed;
            const int edits = 1 + int(random.bounded(4));
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const auto at = random.bounded(quint32(text.size()));
                switch (random.bounded(3)) {
                case 0:
                    text.erase(at, 1);
                    break;
                case 1:
                    text.insert(at, 1, alphabet[random.bounded(quint32(alphabet.size()))]);
                    break;
                default:
                    text[at] = alphabet[random.bounded(quint32(alphabet.size()))];
                }
            }
            const ModuleKeys before = c.read(moduleKeysManagerProvider);
            // The handler finishes without waiting (no backend call here); its outcome is
            // caught inside the task, which hands back no exception by itself.
            std::optional<bool> outcome;
            [](MethodChannelService &s, QString argument,
               std::optional<bool> &out) -> QCoro::Task<> {
                // A named call: GCC 12 destroys a temporary argument of a coroutine twice
                // when the call sits inside a co_await.
                const MethodCall call{"getResult", argument};
                try {
                    co_await s.receiveFromHost(call);
                    out = true;
                } catch (const JsonError &) {
                    out = false;
                }
            }(*service, QString::fromStdString(text), outcome);
            QVERIFY(outcome.has_value());
            if (*outcome) {
                ++applied;
            } else {
                ++refused;
                QVERIFY(c.read(moduleKeysManagerProvider) == before);
            }
        }
        QVERIFY(applied > 0 && refused > 0);
    }
};

QTEST_GUILESS_MAIN(TestPayloadRobustness)
#include "test_payload_robustness.moc"

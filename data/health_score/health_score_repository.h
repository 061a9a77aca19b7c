#pragma once

// The user's movement health score and body flags, fetched through the general HTTP client.
// The backend answers both in its envelope: {"success": true, "result": ...} or
// {"success": false, "error_message": "..."}.

#include "api/http_response.h"
#include "core/provider.h"
#include "data/health_score/health_score_records.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace nuvra {

// Every failure of the repository: its message is the text of what failed (the envelope's
// "error_message", a status, a transport or a decoding error). Screens never show it.
class HealthScoreError : public std::runtime_error {
public:
    explicit HealthScoreError(const QString &message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class IHealthScoreRepository {
public:
    virtual ~IHealthScoreRepository() = default;
    virtual QCoro::Task<int> getUserHealthScore(QString userId) = 0;
    virtual QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(QString userId) = 0;
};

class HealthScoreRepository final : public IHealthScoreRepository {
public:
    // Each operation reads httpClientProvider from this container when it starts.
    explicit HealthScoreRepository(ContainerHandle container)
        : m_container(std::move(container)) {}

    // GET "/api/v1/movement_health/score"?user_id=...: result.movement_health_score, 0 for null.
    QCoro::Task<int> getUserHealthScore(QString userId) override;
    // GET "/api/v1/body_segments/user_body_flags"?user_id=...: the flags in the backend's order.
    QCoro::Task<std::vector<UserBodyFlag>> getUserBodyFlags(QString userId) override;

private:
    ContainerHandle m_container;
};

// An answer larger than this is refused as it arrives: a score and a few dozen flags take a few
// KiB.
inline constexpr qsizetype kMaxHealthScoreAnswerBytes = 1024 * 1024;

// The envelope of one answer read as the operations read it; HealthScoreError on any failure.
int readHealthScoreAnswer(const HttpResponse &response);
std::vector<UserBodyFlag> readBodyFlagsAnswer(const HttpResponse &response);

inline const auto healthScoreRepositoryProvider =
    Provider<std::shared_ptr<IHealthScoreRepository>>([](Ref &ref) {
        return std::shared_ptr<IHealthScoreRepository>(
            std::make_shared<HealthScoreRepository>(ref.containerHandle()));
    });

} // namespace nuvra

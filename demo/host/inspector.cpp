#include "demo/host/inspector.h"

#include "ui/navigator.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace nuvra::demo {

namespace {

QString qs(const std::string &text) {
    return QString::fromStdString(text);
}

std::string utf8(const QString &text) {
    return text.toStdString();
}

// Children in the order they are painted: by z, then in declaration order.
QList<QQuickItem *> paintOrder(QQuickItem *item) {
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

// The part of `item` a user can see, in scene coordinates; nullopt when there is none. An item
// without area counts by its position.
std::optional<QRectF> visiblePart(QQuickItem *item, const QRectF &windowRect) {
    if (!item->isVisible()) // effective visibility: false when any ancestor is hidden
        return std::nullopt;
    for (QQuickItem *p = item; p; p = p->parentItem())
        if (p->opacity() <= 0.0)
            return std::nullopt;
    QRectF area = windowRect;
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (p->clip())
            area &= p->mapRectToScene(p->clipRect());
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (rect.width() <= 0 || rect.height() <= 0) {
        if (!area.contains(rect.topLeft()))
            return std::nullopt;
        return QRectF(rect.topLeft(), QSizeF(0, 0));
    }
    const QRectF part = rect & area;
    if (part.isEmpty())
        return std::nullopt;
    return part;
}

} // namespace

Inspector::Inspector(InspectorTarget target, int inputFd, int outputFd, QObject *parent)
    : QObject(parent)
    , m_target(std::move(target))
    , m_inputFd(inputFd)
    , m_outputFd(outputFd) {
    if (!m_target.window || !m_target.navigator || !m_target.clock || !m_target.getResult)
        throw std::invalid_argument("the inspector needs a window, a navigator, a clock and a "
                                    "way to call \"getResult\"");
    m_notifier = std::make_unique<QSocketNotifier>(m_inputFd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &Inspector::readInput);
}

Inspector::~Inspector() = default;

void Inspector::sendEvent(const Json &event) {
    writeLine(event);
}

// ---- input ----

void Inspector::readInput() {
    char buffer[64 * 1024];
    const ssize_t n = ::read(m_inputFd, buffer, sizeof buffer);
    if (n > 0) {
        feed(QByteArrayView(buffer, n));
        pump();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        closeInput();
    }
}

void Inspector::feed(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        if (!m_skippingLongLine) {
            m_buffer.append(piece);
            if (m_buffer.size() > kMaxLineBytes) {
                m_buffer.clear();
                m_skippingLongLine = true;
                m_lines.push_back({{}, true});
            }
        }
        if (end < 0)
            return;
        if (!m_skippingLongLine && !m_buffer.trimmed().isEmpty())
            m_lines.push_back({m_buffer, false});
        m_buffer.clear();
        m_skippingLongLine = false;
        bytes = bytes.sliced(end + 1);
    }
}

void Inspector::closeInput() {
    if (m_inputClosed)
        return;
    m_inputClosed = true;
    m_notifier->setEnabled(false); // an ended input stays readable: stop listening
    if (!m_skippingLongLine && !m_buffer.trimmed().isEmpty())
        m_lines.push_back({m_buffer, false});
    m_buffer.clear();
    pump();
}

// ---- commands ----

void Inspector::pump() {
    if (m_pumping)
        return;
    m_pumping = true;
    while (!m_busy && !m_lines.empty()) {
        const Line line = std::move(m_lines.front());
        m_lines.pop_front();
        m_busy = true;
        if (run(line))
            m_busy = false;
    }
    m_pumping = false;
    if (!m_busy && m_lines.empty() && m_inputClosed && !m_finished) {
        m_finished = true;
        emit finished();
    }
}

void Inspector::done() {
    m_busy = false;
    pump();
}

bool Inspector::run(const Line &line) {
    if (line.tooLong) {
        fail(nullptr, QStringLiteral("command line longer than %1 bytes").arg(kMaxLineBytes));
        return true;
    }
    Json command;
    try {
        command = json::parseObject(std::string_view(line.text.constData(), line.text.size()));
    } catch (const std::exception &e) {
        fail(nullptr, QStringLiteral("a command is one JSON object per line: %1").arg(e.what()));
        return true;
    }
    const Json id = command.contains("id") ? command["id"] : Json();
    try {
        return runCommand(command, id);
    } catch (const std::exception &e) {
        fail(id, qs(e.what()));
        return true;
    }
}

bool Inspector::runCommand(const Json &command, const Json &id) {
    const auto cmd = json::required<std::string>(command, "cmd");
    if (cmd == "getResult") {
        startGetResult(command, id);
        return false;
    }
    if (cmd == "waitFor") {
        startWait(command, id);
        return !m_wait;
    }
    if (cmd == "backend") {
        if (m_target.backendUrl.isEmpty())
            fail(id, QStringLiteral("no backend is known to the demo"));
        else
            answer(id,
                   {{"url", utf8(m_target.backendUrl)}, {"apiKey", utf8(m_target.backendApiKey)}});
    } else if (cmd == "routes") {
        Json names = Json::array();
        for (const QString &name : m_target.navigator->routeNames())
            names.push_back(utf8(name));
        answer(id, {{"routes", std::move(names)}});
    } else if (cmd == "find") {
        const auto selector = selectorOf(command);
        if (!selector)
            throw JsonError("\"find\" needs one of \"text\", \"name\" or \"objectName\"");
        const QList<QQuickItem *> items = findVisible(*selector);
        Json fields{{"found", !items.isEmpty()}};
        if (!items.isEmpty()) {
            const QRectF r = items.last()->mapRectToScene(
                QRectF(0, 0, items.last()->width(), items.last()->height()));
            fields["rect"] = Json::array({r.x(), r.y(), r.width(), r.height()});
        }
        answer(id, std::move(fields));
    } else if (cmd == "tap") {
        const auto selector = selectorOf(command);
        if (!selector)
            throw JsonError("\"tap\" needs one of \"text\", \"name\" or \"objectName\"");
        const QList<QQuickItem *> items = findVisible(*selector);
        if (items.isEmpty())
            fail(id, QStringLiteral("no visible item with %1").arg(describe(*selector)));
        else if (!tap(items.last())) // the one on top, which a finger would hit
            fail(id,
                 QStringLiteral("the item with %1 has no area to tap").arg(describe(*selector)));
        else
            answer(id, Json::object());
    } else if (cmd == "screenshot") {
        const QString path = json::required<QString>(command, "path");
        if (path.isEmpty())
            throw JsonError("\"path\" must not be empty");
        const QImage image = m_target.window->grabWindow();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (image.isNull())
            fail(id, QStringLiteral("the window could not be grabbed"));
        else if (!image.save(path))
            fail(id, QStringLiteral("cannot write the screenshot to %1").arg(path));
        else
            answer(id, {{"width", image.width()}, {"height", image.height()}});
    } else if (auto extra = m_target.commands.find(cmd); extra != m_target.commands.end()) {
        answer(id, extra->second(command));
    } else {
        fail(id, QStringLiteral("unknown command \"%1\"").arg(qs(cmd)));
    }
    return true;
}

void Inspector::answer(const Json &id, Json fields) {
    Json line{{"ok", true}};
    if (!id.is_null())
        line["id"] = id;
    for (auto &[key, value] : fields.items())
        line[key] = std::move(value);
    writeLine(line);
}

void Inspector::fail(const Json &id, const QString &error) {
    Json line{{"ok", false}};
    if (!id.is_null())
        line["id"] = id;
    line["error"] = utf8(error);
    writeLine(line);
}

void Inspector::writeLine(const Json &message) {
    if (m_outputClosed)
        return;
    std::string text = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(m_outputFd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_outputClosed = true; // the reader is gone (SIGPIPE is ignored): nobody to tell
            return;
        }
        rest.remove_prefix(std::size_t(n));
    }
}

// ---- getResult ----

void Inspector::startGetResult(const Json &command, const Json &id) {
    const bool hasPayload = json::has(command, "payload");
    const bool hasText = json::has(command, "text");
    if (hasPayload == hasText)
        throw JsonError("\"getResult\" needs either a \"payload\" object or a \"text\"");
    const QString text = hasPayload ? qs(json::asObject(command["payload"], "payload").dump())
                                    : json::required<QString>(command, "text");
    getResultTask(QPointer<Inspector>(this), m_target.getResult, text, id);
}

QCoro::Task<> Inspector::getResultTask(QPointer<Inspector> self,
                                       std::function<QCoro::Task<MethodReply>(QString)> send,
                                       QString text, Json id) {
    MethodReply reply;
    std::optional<QString> failure;
    try {
        reply = co_await send(std::move(text));
    } catch (const std::exception &e) {
        failure = qs(e.what());
    }
    if (!self)
        co_return;
    if (failure) {
        self->fail(id, QStringLiteral("\"getResult\" could not be sent: %1").arg(*failure));
    } else {
        Json fields = Json::object();
        if (reply.kind == MethodReply::Kind::Error) {
            fields["error"] = utf8(reply.error.message.value_or(reply.error.code));
            fields["code"] = utf8(reply.error.code);
        } else if (reply.kind == MethodReply::Kind::NotImplemented) {
            fields["error"] = "the module has no handler for \"getResult\"";
        }
        self->answer(id, std::move(fields));
    }
    self->done();
}

// ---- waitFor ----

void Inspector::startWait(const Json &command, const Json &id) {
    Wait wait;
    wait.id = id;
    wait.selector = selectorOf(command);
    if (json::has(command, "route")) {
        if (wait.selector)
            throw JsonError("\"waitFor\" takes a selector or a \"route\", not both");
        wait.route = json::required<QString>(command, "route");
    } else if (!wait.selector) {
        throw JsonError("\"waitFor\" needs \"text\", \"name\", \"objectName\" or \"route\"");
    }
    const auto timeout = json::valueOr<std::int64_t>(command, "timeoutMs", kDefaultTimeoutMs);
    if (timeout < 0 || timeout > std::numeric_limits<int>::max())
        throw JsonError("\"timeoutMs\" must be a non-negative number of milliseconds");
    wait.timeoutMs = int(timeout);
    wait.deadline = m_target.clock->now() + Milliseconds(timeout);
    m_wait = std::move(wait);
    checkWait();
}

void Inspector::checkWait() {
    Wait &wait = *m_wait;
    const bool met = wait.selector ? !findVisible(*wait.selector).isEmpty()
                                   : m_target.navigator->topRouteName() == wait.route;
    if (met) {
        const Json id = wait.id;
        m_wait.reset();
        answer(id, Json::object());
    } else if (m_target.clock->now() >= wait.deadline) {
        const Json id = wait.id;
        const QString what = wait.selector ? describe(*wait.selector)
                                           : QStringLiteral("route \"%1\" on top").arg(wait.route);
        const QString top = m_target.navigator->topRouteName();
        const int timeoutMs = wait.timeoutMs;
        m_wait.reset();
        fail(id, QStringLiteral("timed out after %1 ms waiting for %2 (top route \"%3\")")
                     .arg(timeoutMs)
                     .arg(what, top));
    } else {
        // Re-armed each time rather than periodic: the callback may end the wait it runs for.
        wait.poll = m_target.clock->singleShot(kPollInterval, [this] { checkWait(); });
        return;
    }
    if (m_busy && !m_pumping)
        done();
}

// ---- finding and tapping ----

std::optional<Inspector::Selector> Inspector::selectorOf(const Json &command) {
    std::optional<Selector> selector;
    const std::pair<const char *, Selector::Kind> keys[] = {
        {"text", Selector::Kind::Text},
        {"name", Selector::Kind::Name},
        {"objectName", Selector::Kind::ObjectName},
    };
    for (const auto &[key, kind] : keys) {
        if (!json::has(command, key))
            continue;
        if (selector)
            throw JsonError("give only one of \"text\", \"name\" and \"objectName\"");
        selector = Selector{kind, json::required<QString>(command, key)};
    }
    return selector;
}

QString Inspector::describe(const Selector &selector) {
    switch (selector.kind) {
    case Selector::Kind::Text:
        return QStringLiteral("text \"%1\"").arg(selector.value);
    case Selector::Kind::Name:
        return QStringLiteral("accessible name \"%1\"").arg(selector.value);
    case Selector::Kind::ObjectName:
        return QStringLiteral("objectName \"%1\"").arg(selector.value);
    }
    return {};
}

QList<QQuickItem *> Inspector::findVisible(const Selector &selector) const {
    QList<QQuickItem *> found;
    const QRectF windowRect(0, 0, m_target.window->width(), m_target.window->height());
    const auto matches = [&selector](QQuickItem *item) {
        switch (selector.kind) {
        case Selector::Kind::Text: {
            const QVariant text = item->property("text");
            return text.isValid() && text.toString() == selector.value;
        }
        case Selector::Kind::Name: {
            // Present for items that set Accessible.name (and for all items while an assistive
            // technology is active).
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
            return iface && iface->isValid() && iface->text(QAccessible::Name) == selector.value;
        }
        case Selector::Kind::ObjectName:
            return item->objectName() == selector.value;
        }
        return false;
    };
    std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (!item->isVisible())
            return; // nothing below a hidden item is visible either
        if (matches(item) && visiblePart(item, windowRect))
            found.push_back(item);
        for (QQuickItem *child : paintOrder(item))
            visit(child);
    };
    visit(m_target.window->contentItem());
    return found;
}

bool Inspector::tap(QQuickItem *item) {
    const QRectF windowRect(0, 0, m_target.window->width(), m_target.window->height());
    const auto part = visiblePart(item, windowRect);
    if (!part)
        return false;
    const QPointF point = part->center();
    const QPointF global = m_target.window->mapToGlobal(point);
    const QPointingDevice *device = QPointingDevice::primaryPointingDevice();
    const auto timestamp = ulong(m_target.clock->now().count());
    QMouseEvent press(QEvent::MouseButtonPress, point, point, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier, device);
    press.setTimestamp(timestamp);
    QCoreApplication::sendEvent(m_target.window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, point, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier, device);
    release.setTimestamp(timestamp);
    QCoreApplication::sendEvent(m_target.window, &release);
    return true;
}

} // namespace nuvra::demo

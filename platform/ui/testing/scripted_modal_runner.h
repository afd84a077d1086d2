#pragma once

#include "platform/ui/modal_runner.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace ui::testing {

// Test replacement of the modal runner: the window is shown (not modally),
// the next scripted handler runs with it, then the window is hidden and the
// handler's result returned. Without a handler the result is 0 (rejected).
// Installs itself for its lifetime.
class ScriptedModalRunner final : public ModalRunner {
public:
    using Handler = std::function<int(QWidget& window)>;

    ScriptedModalRunner();
    ~ScriptedModalRunner() override;
    ScriptedModalRunner(const ScriptedModalRunner&) = delete;
    ScriptedModalRunner& operator=(const ScriptedModalRunner&) = delete;

    int exec(QWidget& window) override;

    // Queues the handler of the next modal window.
    void then(Handler handler);
    // Handler for windows with no queued handler.
    void otherwise(Handler handler) { fallback_ = std::move(handler); }

    // Class name and object name ("Class/objectName") of each window run.
    const QStringList& shown() const { return shown_; }
    int count() const { return static_cast<int>(shown_.size()); }

private:
    ModalRunner* previous_;
    std::deque<Handler> handlers_;
    Handler fallback_;
    QStringList shown_;
};

} // namespace ui::testing

#pragma once

#include "statement/request_file.h"

#include <QString>

#include <optional>
#include <variant>

namespace statement {

// The last request that ran on the statement screen, remembered for one
// user and one company (an addition of ours to the screen). The requests
// live in the user's configuration folder, in
// "demonstrativo-resultado-vendas/requests.ini" (QSettings), one entry per
// user and company holding the request file's JSON text (request_file.h).
class RememberedRequests {
public:
    // The module session's user ("USER NAME" of the host's parameters, else
    // the database's user) and company.
    static RememberedRequests forSession();
    RememberedRequests(const QString& user, const QString& company);

    // The settings file.
    static QString path();

    // Nothing when no request is remembered; else the request, or what is
    // wrong with what is stored.
    std::optional<std::variant<RequestDocument, QString>> load() const;
    void save(const Request& request) const;

private:
    QString key_;
};

} // namespace statement

#pragma once

#include "statement/request_file.h"

#include <QString>

#include <optional>
#include <variant>

namespace statement {

// The last request that ran on the statement screen, remembered for one
// user and one company (an addition of ours to the screen). Each lives in
// the user's configuration folder as a request file (request_file.h),
// "demonstrativo-resultado-vendas/requests/<user>@<company>.json", written
// and read through QSettings in that format, so the command line runs it as
// it stands (--request).
class RememberedRequests {
public:
    // The module session's user ("USER NAME" of the host's parameters, else
    // the database's user) and company.
    static RememberedRequests forSession();
    RememberedRequests(const QString& user, const QString& company);

    // The folder of the remembered requests, and this user's and company's
    // file in it.
    static QString folder();
    const QString& file() const { return file_; }

    // Nothing when no request is remembered; else the request, or what is
    // wrong with the file.
    std::optional<std::variant<RequestDocument, QString>> load() const;
    void save(const Request& request) const;

private:
    QString file_;
};

} // namespace statement

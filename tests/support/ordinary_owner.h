#pragma once

// A database whose stand-in schema belongs to an ordinary role (no
// superuser, no pg_read_all_stats), loaded by scripts/load-demo-db as that
// role, and a login user that works through the application role, as an
// installation would have them. Made with the superuser of the PG*
// environment on first use and dropped when the test program ends.

#include <string>

namespace testsupport {

class OrdinaryOwner {
public:
    // The one database of this test program, loaded with SCALE ("none" for
    // the schema alone) on first use.
    static const OrdinaryOwner& get(const std::string& scale);

    // What load-demo-db printed and its exit status.
    const std::string& loadOutput() const { return loadOutput_; }
    int loadStatus() const { return loadStatus_; }

    const std::string& database() const { return database_; }
    const std::string& owner() const { return owner_; }
    // A login role that is a member of norva_user and nothing else.
    const std::string& user() const { return user_; }
    // libpq connection string of the user on the database.
    std::string userConnection() const;

    ~OrdinaryOwner();
    OrdinaryOwner(const OrdinaryOwner&) = delete;
    OrdinaryOwner& operator=(const OrdinaryOwner&) = delete;

private:
    explicit OrdinaryOwner(const std::string& scale);

    std::string database_;
    std::string owner_;
    std::string user_;
    std::string loadOutput_;
    int loadStatus_ = -1;
};

} // namespace testsupport

#include "platform/db/connection_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionText, EveryPasswordIsMaskedAndTheRestKept)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(missing "]" in IPv6 host address in URI: "postgresql://u:S3cr3t@[::1")",
         R"(missing "]" in IPv6 host address in URI: "postgresql://u:****@[::1")"},
        {"postgres://maria:p@ss:w0rd@db.example:5432/erp", "postgres://maria:****@db.example:5432/erp"},
        {"postgresql://u@host/db?sslmode=require&password=S3cr3t",
         "postgresql://u@host/db?sslmode=require&password=****"},
        {"host=db user=u password=S3cr3t dbname=erp", "host=db user=u password=**** dbname=erp"},
        {"host=db password = 'S3 cr\\'3t' dbname=erp", "host=db password = **** dbname=erp"},
        {"PASSWORD=S3cr3t", "PASSWORD=****"},
        {"postgresql://u@host/db", "postgresql://u@host/db"},
        {"could not connect to server: Connection refused",
         "could not connect to server: Connection refused"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(db::withoutPasswords(QString::fromUtf8(text)).toStdString(), masked) << text;
}

} // namespace

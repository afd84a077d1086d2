#pragma once

#include <libpq-fe.h>

namespace db::oid {

// Type OIDs of the PostgreSQL built-in types the module reads natively or
// sends parameters as (fixed by the server's catalog, pg_type.oid; libpq
// ships no header naming them).
constexpr Oid Bool = 16;
constexpr Oid Bytea = 17;
constexpr Oid Int8 = 20;
constexpr Oid Int2 = 21;
constexpr Oid Int4 = 23;
constexpr Oid Text = 25;
constexpr Oid OidType = 26;
constexpr Oid Float4 = 700;
constexpr Oid Float8 = 701;
constexpr Oid Date = 1082;
constexpr Oid Timestamp = 1114;
constexpr Oid TimestampTz = 1184;
constexpr Oid Numeric = 1700;

} // namespace db::oid

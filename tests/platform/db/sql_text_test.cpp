/*
 * Checks three steps over SQL text: replacing named parameters with numbered ones, splitting text
 * into tokens, and rewriting Oracle forms for PostgreSQL. Each step has a table of cases, and a
 * parameterised test turns a row's UTF-8 text into a QString, makes one library call and compares
 * the result with the row. The tables share no state, so a row can be added without touching the
 * others. Much of the input hides parameter-like or Oracle-like text inside strings, comments,
 * quoted names and dollar quotes, where it has to come through unchanged.
 */
#include "platform/db/sql/lexer.h"
#include "platform/db/sql/oracle_forms.h"
#include "platform/db/sql/parameters.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The expected names are upper-cased and listed once each, in order of first use, so the name at
// index n - 1 belongs to $n in the expected text.
struct ParameterCase {
    const char* sql;
    const char* expectedText;
    QStringList expectedNames;
};

// In the first row :A becomes $1, :a folds to the same name and reuses $1, and :B becomes $2,
// giving the names A and B. A colon that is part of a cast (::), an assignment (:=) or an array
// slice such as a[1:2] starts no parameter, yet a[(:P)] holds one because the parentheses inside
// the brackets end the slice reading.
const ParameterCase parameterCases[] = {
    {"SELECT :A, :a, :B", "SELECT $1, $1, $2", {"A", "B"}},
    {"WHERE x = :Codigo_Cliente OR :CODIGO_CLIENTE = 0", "WHERE x = $1 OR $1 = 0", {"CODIGO_CLIENTE"}},
    {"SELECT x::numeric, :V::text", "SELECT x::numeric, $1::text", {"V"}},
    {"SELECT ':A' || :A", "SELECT ':A' || $1", {"A"}},
    {"SELECT 'it''s :X', :Y", "SELECT 'it''s :X', $1", {"Y"}},
    {"SELECT E'\\' :X', :Y", "SELECT E'\\' :X', $1", {"Y"}},
    {"-- :A\nSELECT :B", "-- :A\nSELECT $1", {"B"}},
    {"SELECT /* :A */ :B /*PRG# 8906*/", "SELECT /* :A */ $1 /*PRG# 8906*/", {"B"}},
    {"SELECT \"col:A\", :B FROM t", "SELECT \"col:A\", $1 FROM t", {"B"}},
    {"SELECT $$ :A $$, $q$ :A $q$, :B", "SELECT $$ :A $$, $q$ :A $q$, $1", {"B"}},
    {"WHERE key = :1", "WHERE key = $1", {"1"}},
    {"x := :B", "x := $1", {"B"}},
    {"WHERE d <= :P_DATA_FINAL + 0.99999 AND d >= :P_DATA_INICIAL",
     "WHERE d <= $1 + 0.99999 AND d >= $2",
     {"P_DATA_FINAL", "P_DATA_INICIAL"}},
    {"SELECT ': A', a[1: 2]", "SELECT ': A', a[1: 2]", {}},
    // Read as PostgreSQL reads the text: non-ASCII dollar-quote tags, a
    // comment ended by a carriage return, nested comments, array slices.
    {"SELECT $€$ :X $€$, $a€1$ :X $a€1$, :Y", "SELECT $€$ :X $€$, $a€1$ :X $a€1$, $1", {"Y"}},
    {"SELECT $ç$ :X $ç$, :Y", "SELECT $ç$ :X $ç$, $1", {"Y"}},
    {"-- :A\rSELECT :B", "-- :A\rSELECT $1", {"B"}},
    {"SELECT /* a /* b */ :A */ :B", "SELECT /* a /* b */ :A */ $1", {"B"}},
    {"SELECT /* /* :A */", "SELECT /* /* :A */", {}},
    {"SELECT a[1:2], a[i:j], b[:n][2:], a[(:P)], f(a[1:2], :Q)",
     "SELECT a[1:2], a[i:j], b[:n][2:], a[($1)], f(a[1:2], $2)",
     {"P", "Q"}},
    {"SELECT x$y, :A$1, é:B", "SELECT x$y, $1, é$2", {"A$1", "B"}},
};

class ParameterTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterTest, FindsNamedParametersOnlyInCode)
{
    const ParameterCase& c = GetParam();
    // The literals hold characters such as € and ç, so they must be decoded as UTF-8 before
    // parsing.
    const db::sql::ParsedStatement parsed = db::sql::parseParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text.toStdString(), c.expectedText);
    // The names are streamed as one comma-separated line so that a failure shows the whole list.
    EXPECT_EQ(parsed.names, c.expectedNames) << parsed.names.join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Parameters, ParameterTest, ::testing::ValuesIn(parameterCases));

struct TokenCase {
    const char* sql;
    std::vector<std::pair<db::sql::Token::Kind, const char*>> expected; // spaces left out
};

using Kind = db::sql::Token::Kind;

const TokenCase tokenCases[] = {
    {"$€$x$€$$€", {{Kind::Dollar, "$€$x$€$"}, {Kind::Symbol, "$"}, {Kind::Word, "€"}}},
    {"a--b\r\nc", {{Kind::Word, "a"}, {Kind::Comment, "--b"}, {Kind::Word, "c"}}},
    {"/*/**/*/x/**/", {{Kind::Comment, "/*/**/*/"}, {Kind::Word, "x"}, {Kind::Comment, "/**/"}}},
    {"/* **/ */", {{Kind::Comment, "/* **/"}, {Kind::Symbol, "*"}, {Kind::Symbol, "/"}}},
    {"SELECT\u00a0x", {{Kind::Word, "SELECT\u00a0x"}}},
    {"e'\\'' x", {{Kind::String, "e'\\''"}, {Kind::Word, "x"}}},
};

class TokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenTest, SplitsAsPostgreSqlDoesAndGivesTheTextBack)
{
    const QString sql = QString::fromUtf8(GetParam().sql);
    const std::vector<db::sql::Token> tokens = db::sql::tokenize(sql);
    // Joining must restore the input exactly, spaces included. This is the check that covers
    // whitespace, because the comparison below drops it.
    EXPECT_EQ(db::sql::join(tokens), sql);
    std::vector<std::pair<Kind, QString>> significant;
    for (const db::sql::Token& token : tokens)
        if (token.kind != Kind::Space)
            significant.emplace_back(token.kind, token.text);
    // The expected texts become QStrings so that the pairs compare by content and not by pointer.
    std::vector<std::pair<Kind, QString>> expected;
    for (const auto& [kind, text] : GetParam().expected)
        expected.emplace_back(kind, QString::fromUtf8(text));
    EXPECT_EQ(significant, expected);
}

INSTANTIATE_TEST_SUITE_P(Lexer, TokenTest, ::testing::ValuesIn(tokenCases));

// The expected value is a list because one Oracle block can turn into several statements.
struct RewriteCase {
    const char* sql;
    QStringList expected;
};

// The block "begin x(1, ';'); delete t where a = 1; null; end;" gives two statements: the quoted
// semicolon does not split the call, the call becomes a SELECT, the delete gains its FROM, and
// null leaves nothing behind. In a three-part name the last dot becomes two underscores, while a
// two-part name keeps its dot. "BEGIN; SELECT 1; END" has a semicolon right after BEGIN and stays
// one unchanged statement.
const RewriteCase rewriteCases[] = {
    {"DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave", {"DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"}},
    {"delete norva.norva_session where name like '*BDE*%'",
     {"delete FROM norva.norva_session where name like '*BDE*%'"}},
    {"DELETE FROM t WHERE a = 1", {"DELETE FROM t WHERE a = 1"}},
    {"BEGIN NORVA.SET_NLS_PARAMETERS; END;", {"SELECT NORVA.SET_NLS_PARAMETERS()"}},
    {"BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;", {"SELECT NORVA.PKG_NORVA__SET_EMPRESA(:empresa)"}},
    {"BEGIN\n  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA;\nEND;",
     {"SELECT NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA()"}},
    {"begin x(1, ';'); delete t where a = 1; null; end;", {"SELECT x(1, ';')", "delete FROM t where a = 1"}},
    {"select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual",
     {"select NORVA.PKG_NORVA__Get_Empresa() EMPRESA from dual"}},
    {"select norva.pkg_erro.mensagem_erro(:1) mensagem from dual",
     {"select norva.pkg_erro__mensagem_erro(:1) mensagem from dual"}},
    {"SELECT SYSDATE \"Data\" FROM DUAL", {"SELECT LOCALTIMESTAMP(0) \"Data\" FROM DUAL"}},
    {"SET ROLE NORVA_USER IDENTIFIED BY ABCDEFGHIJKLMNOPQRSTUVWXYZ123", {"SET ROLE NORVA_USER"}},
    {"set role norva_user identified by \"Secret\"", {"set role norva_user"}},
    {"SELECT 'SYSDATE', \"A.B.C\", t.sysdate -- SYSDATE A.B.C\nFROM t",
     {"SELECT 'SYSDATE', \"A.B.C\", t.sysdate -- SYSDATE A.B.C\nFROM t"}},
    {"BEGIN; SELECT 1; END", {"BEGIN; SELECT 1; END"}},
    {"SELECT 1.5, a.b FROM t", {"SELECT 1.5, a.b FROM t"}},
};

class RewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteTest, MapsOracleFormsOutsideStringsAndComments)
{
    const RewriteCase& c = GetParam();
    const QStringList statements = db::sql::rewriteOracleForms(QString::fromUtf8(c.sql));
    // The separator in the failure message shows where one statement ends and the next begins.
    EXPECT_EQ(statements, c.expected) << statements.join(QLatin1String(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(OracleForms, RewriteTest, ::testing::ValuesIn(rewriteCases));

} // namespace

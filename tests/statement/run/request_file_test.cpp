/*
 * Checks the JSON form of a statement request. requestJson writes a Request as one object keyed by
 * the field names, and readRequestJson gives either a RequestDocument, with the request and the
 * set of keys that were given, or a QString saying what is wrong. readRequestFile does the same
 * from a path and also refuses files that cannot be opened or are too large. The tests go from the
 * round trip and the written types to partial objects, lenient input, refusals and finally files
 * on disk.
 */
#include "statement/request_file.h"

#include "statement/request_fields.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace statement {
namespace {

// A request with every field set to something other than its default, as a
// successful run leaves it (list lines trimmed, no blank lines).
Request fullRequest()
{
    Request r;
    r.companies = {QStringLiteral("1"), QStringLiteral("2")};
    r.lines = {QStringLiteral("10")};
    r.outputCategories = {QStringLiteral("3")};
    r.inputCategories = {QStringLiteral("4")};
    r.agent = 5;
    r.customer = 19;
    r.order = 100001;
    // Eighteen nines lie above 2^53, so a trip through a double would turn this into
    // 1000000000000000000 and fail the comparison.
    r.product = 999999999999999999;
    r.warehouse = 2;
    r.cfop = 5101;
    r.network = true;
    r.state = QStringLiteral("SP");
    r.from = QStringLiteral("05/03/2026");
    r.to = QStringLiteral("20/03/2026");
    r.groupByDate = true;
    r.recoverIcms = true;
    r.value = 1;
    r.sales = 2;
    r.form = 0;
    r.breakBy = 3;
    return r;
}

QSet<QString> allNames()
{
    QSet<QString> names;
    for (const RequestField& field : requestFields())
        names.insert(QLatin1String(field.name));
    return names;
}

TEST(RequestFile, EveryFieldOfTheTableReadsBackWhatItWrites)
{
    // The defaults too (no dates is the blank date fields), and codes typed
    // with a leading zero or a decimal part of zeros, which stay as typed.
    Request zero;
    // Neither 06 nor 2. is a valid JSON number, and the lists hold texts, so a code that lost its
    // zero or its point on the way would no longer compare equal.
    zero.companies = {QStringLiteral("06"), QStringLiteral("1")};
    zero.lines = {QStringLiteral("1.0"), QStringLiteral("2.")};
    for (const Request& request : {fullRequest(), Request(), zero}) {
        const auto read = readRequestJson(requestJson(request));
        // The message calls std::get for the error text, which would throw on a good result; gtest
        // evaluates it only when the assertion fails.
        ASSERT_TRUE(std::holds_alternative<RequestDocument>(read)) << std::get<QString>(read).toStdString();
        EXPECT_EQ(std::get<RequestDocument>(read).request, request);
        // Without a set of names requestJson writes the defaults as well, so the set of given keys
        // is full even for an empty Request.
        EXPECT_EQ(std::get<RequestDocument>(read).given, allNames());
    }
}

TEST(RequestFile, KeysAreTheOptionsNamesWithTypedValues)
{
    const QJsonObject object = QJsonDocument::fromJson(requestJson(fullRequest())).object();
    const QStringList keys = object.keys();
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), allNames());
    // The request holds its company codes as texts, yet they are written as JSON numbers.
    EXPECT_EQ(object[QStringLiteral("company")].toArray().toVariantList(), (QVariantList{1, 2}));
    EXPECT_EQ(object[QStringLiteral("warehouse")].toInteger(), 2);
    // A code beyond what a double carries exactly is written exactly.
    EXPECT_TRUE(requestJson(fullRequest()).contains("\"product\": 999999999999999999"));
    EXPECT_EQ(object[QStringLiteral("network")].toBool(), true);
    EXPECT_EQ(object[QStringLiteral("from")].toString(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(object[QStringLiteral("form")].toString(), QStringLiteral("analitico"));
}

TEST(RequestFile, OnlyTheFieldsNamedAreWrittenAndTheOthersKeepTheirDefaults)
{
    const QSet<QString> some{QStringLiteral("warehouse"), QStringLiteral("form")};
    const QByteArray json = requestJson(fullRequest(), some);
    EXPECT_EQ(QJsonDocument::fromJson(json).object().size(), 2);
    const auto read = readRequestJson(json);
    ASSERT_TRUE(std::holds_alternative<RequestDocument>(read));
    Request expected;
    expected.warehouse = 2;
    expected.form = 0;
    EXPECT_EQ(std::get<RequestDocument>(read).request, expected);
    // The set of given keys is what tells a field left out from one given with its default value.
    EXPECT_EQ(std::get<RequestDocument>(read).given, some);
    // None named: none written.
    const auto none = readRequestJson(requestJson(fullRequest(), {}));
    // An empty set means no field at all, unlike an omitted argument, which means every field.
    ASSERT_TRUE(std::holds_alternative<RequestDocument>(none));
    EXPECT_TRUE(std::get<RequestDocument>(none).given.isEmpty());
}

TEST(RequestFile, CodesMayBeTextsAndWordsAnyCase)
{
    // The blanks around 3 are dropped before the code is read. The word for form becomes its place
    // in the list analitico, sintetico, cliente, counted from zero, so Cliente gives 2.
    const auto read = readRequestJson(R"({"company": ["1", 2], "warehouse": " 3 ", "form": "Cliente",
                                          "state": "sp", "network": false})");
    ASSERT_TRUE(std::holds_alternative<RequestDocument>(read)) << std::get<QString>(read).toStdString();
    const Request& request = std::get<RequestDocument>(read).request;
    EXPECT_EQ(request.companies, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(request.warehouse, 3);
    EXPECT_EQ(request.form, 2);
    EXPECT_EQ(request.state, QStringLiteral("SP"));
}

TEST(RequestFile, TextsThatAreNoRequestSayWhatIsWrong)
{
    struct Case {
        const char* json;
        const char* error;
    };
    // The wording depends on how a value fails: in a list, the number -1 is reported as no list of
    // codes, while the text 1.5 is quoted back as no whole number. A null is refused rather than
    // taken as an absent key, and form needs its word although Request stores a number. Each error
    // here is only the start of the message.
    const Case cases[] = {
        {"", "not a statement request (JSON:"},
        {"warehouse=1", "not a statement request (JSON:"},
        {"[1, 2]", "not a statement request (a JSON object"},
        {"{\"warehouse\": 1,}", "not a statement request (JSON:"},
        {"{\"armazem\": 1}", "unknown key \"armazem\""},
        {"{\"company\": 1}", "\"company\" must be a list of codes"},
        {"{\"company\": [1, [2]]}", "\"company\" must be a list of codes"},
        {"{\"company\": [\"1; DROP TABLE x\"]}",
         "\"company\" must be a whole number, not \"1; DROP TABLE x\""},
        {"{\"company\": [-1]}", "\"company\" must be a list of codes"},
        {"{\"line\": [\"1.5\"]}", "\"line\" must be a whole number, not \"1.5\""},
        {"{\"warehouse\": 1.5}", "\"warehouse\" must be a whole number"},
        {"{\"warehouse\": true}", "\"warehouse\" must be a whole number"},
        {"{\"warehouse\": 1e300}", "\"warehouse\" must be a whole number"},
        {"{\"warehouse\": \"1234567890123456789\"}", "\"warehouse\" must be a whole number, not"},
        {"{\"warehouse\": null}", "\"warehouse\" must be a whole number"},
        {"{\"network\": \"yes\"}", "\"network\" must be true or false"},
        {"{\"network\": 1}", "\"network\" must be true or false"},
        {"{\"form\": \"mensal\"}", "\"form\" must be one of: analitico, sintetico, cliente"},
        {"{\"form\": 0}", "\"form\" must be a text"},
        {"{\"from\": \"2026-01-01\"}", "\"from\" must be a date DD/MM/YYYY, not \"2026-01-01\""},
        {"{\"from\": \"01/01/2026 extra\"}", "\"from\" must be a date DD/MM/YYYY"},
        {"{\"state\": {}}", "\"state\" must be a text"},
    };
    for (const Case& c : cases) {
        const auto read = readRequestJson(QByteArray(c.json));
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.json;
        EXPECT_TRUE(std::get<QString>(read).startsWith(QString::fromUtf8(c.error)))
            << c.json << " -> " << std::get<QString>(read).toStdString();
    }
}

TEST(RequestFile, FilesThatCannotBeReadOrAreTooLarge)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Uses EXPECT because ASSERT returns without a value, which a lambda returning the file name
    // cannot do. The QFile closes as the lambda ends, so the bytes are written out before a reader
    // opens the path.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString good = write(QStringLiteral("good.json"), requestJson(fullRequest()));
    // Blanks make a valid JSON text too large to be a request.
    const QString huge =
        write(QStringLiteral("huge.json"), "{\"warehouse\": 1" + QByteArray(kLargestRequestFile, ' ') + "}");
    const QString unreadable = write(QStringLiteral("unreadable.json"), "{}");
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    const bool readsAnyFile = QFile(unreadable).open(QIODevice::ReadOnly); // root reads everything

    const auto read = readRequestFile(good);
    ASSERT_TRUE(std::holds_alternative<RequestDocument>(read));
    EXPECT_EQ(std::get<RequestDocument>(read).request, fullRequest());

    struct Case {
        QString path;
        const char* error;
    };
    // A folder's path exists but cannot be read as a file, so it gets the same message as a
    // missing one. The huge file is over the limit by the 16 bytes of its JSON text, as the blanks
    // alone fill kLargestRequestFile.
    std::vector<Case> cases = {
        {folder.filePath(QStringLiteral("missing.json")), "cannot read the request file"},
        {folder.path(), "cannot read the request file"},
        {huge, "is larger than 64 KiB"},
    };
    // The write-only file counts as a case only where the probe above could not open it; for a
    // user whom permissions do not hold back, it would be read without an error.
    if (!readsAnyFile)
        cases.push_back({unreadable, "cannot read the request file"});
    for (const Case& c : cases) {
        const auto refused = readRequestFile(c.path);
        ASSERT_TRUE(std::holds_alternative<QString>(refused)) << c.path.toStdString();
        EXPECT_TRUE(std::get<QString>(refused).contains(QString::fromUtf8(c.error)))
            << std::get<QString>(refused).toStdString();
        EXPECT_TRUE(std::get<QString>(refused).contains(c.path)) << std::get<QString>(refused).toStdString();
    }
}

} // namespace
} // namespace statement

// A request file read from any text: it is a request or a message, never an
// exception; a request read is written back and read again as the same
// request with the same fields given.
#include "fuzz/fuzz_support.h"
#include "statement/request_file.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto read = statement::readRequestJson(json);
    const auto* document = std::get_if<statement::RequestDocument>(&read);
    if (!document) {
        fuzz::require(!std::get<QString>(read).isEmpty(), "a refusal says what is wrong");
        return 0;
    }
    const auto again = statement::readRequestJson(statement::requestJson(document->request, document->given));
    const auto* copy = std::get_if<statement::RequestDocument>(&again);
    fuzz::require(copy != nullptr, "a request read is written as a readable file");
    fuzz::require(copy->request == document->request, "the file written reads as the same request");
    fuzz::require(copy->given == document->given, "the file written gives the same fields");
    return 0;
}

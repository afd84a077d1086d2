/*
 * Packs bytes into a four-byte little-endian length followed by a raw deflate stream, and unpacks
 * them again. The length lets the reading side allocate its result once, at the exact size, and
 * check the stream against it. Each call starts and ends its own zlib stream, so calls share no
 * state.
 */
#include "platform/report/deflate.h"

#include <QtEndian>

#include <stdexcept>
#include <zlib.h>

namespace report {
namespace {

// Raw deflate (no zlib header or checksum: the bytes never leave the process).
constexpr int windowBits = -15;
// The fastest level: a page is compressed as it is placed. On the statement's
// pages the default level saves about a tenth more, in twice the time.
constexpr int level = 1;
constexpr qsizetype sizeBytes = 4;

[[noreturn]] void corrupt()
{
    throw std::runtime_error("report: compressed page data is corrupt");
}

const Bytef* bytesOf(QByteArrayView view)
{
    return reinterpret_cast<const Bytef*>(view.data());
}

} // namespace

QByteArray deflated(QByteArrayView data, QByteArrayView dictionary)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // A raw stream does not record that it needs a dictionary, so inflate cannot ask for one: both
    // sides set it before the first byte.
    if (!dictionary.isEmpty())
        deflateSetDictionary(&stream, bytesOf(dictionary), static_cast<uInt>(dictionary.size()));
    // deflateBound gives the worst case, so a single Z_FINISH call has room to complete.
    QByteArray packed(sizeBytes +
                          static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))),
                      Qt::Uninitialized);
    qToLittleEndian(static_cast<quint32>(data.size()), packed.data());
    stream.next_in = const_cast<Bytef*>(bytesOf(data));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data() + sizeBytes);
    stream.avail_out = static_cast<uInt>(packed.size() - sizeBytes);
    const int result = deflate(&stream, Z_FINISH);
    // Ended before the result is checked, so the throw below does not leave zlib's state
    // allocated; total_out sits in stream itself and stays readable.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("report: a page could not be compressed");
    packed.resize(sizeBytes + static_cast<qsizetype>(stream.total_out));
    packed.squeeze();
    return packed;
}

QByteArray inflated(QByteArrayView packed, QByteArrayView dictionary)
{
    if (packed.size() < sizeBytes)
        corrupt();
    QByteArray data(qFromLittleEndian<quint32>(packed.data()), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        throw std::bad_alloc();
    if (!dictionary.isEmpty())
        inflateSetDictionary(&stream, bytesOf(dictionary), static_cast<uInt>(dictionary.size()));
    stream.next_in = const_cast<Bytef*>(bytesOf(packed)) + sizeBytes;
    stream.avail_in = static_cast<uInt>(packed.size() - sizeBytes);
    stream.next_out = reinterpret_cast<Bytef*>(data.data());
    stream.avail_out = static_cast<uInt>(data.size());
    const int result = inflate(&stream, Z_FINISH);
    // A length of 100 over a stream that yields 90 leaves avail_out at 10, and bytes after the
    // stream's end leave avail_in above 0; both are refused.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!whole)
        corrupt();
    return data;
}

} // namespace report

#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// Texts as an array of NUL-terminated C strings (UTF-8), alive as long as
// this object: for C interfaces that take `const char* const*`.
class CStrings {
public:
    explicit CStrings(const QStringList& texts)
    {
        texts_.reserve(static_cast<std::size_t>(texts.size()));
        for (const QString& text : texts) {
            texts_.push_back(text.toUtf8());
            pointers_.push_back(texts_.back().constData());
        }
    }

    int size() const { return static_cast<int>(pointers_.size()); }
    const char* const* data() const { return pointers_.data(); }

private:
    std::vector<QByteArray> texts_;
    std::vector<const char*> pointers_;
};

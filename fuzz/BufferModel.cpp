#include "BufferModel.h"

#include <algorithm>

namespace linfuse::fuzz {

BufferModel::BufferModel() { Resize(256); }

BufferModel BufferModel::Result(std::string_view text) {
    BufferModel m;
    m.SetText(text);
    m.known_.assign(m.known_.size(), 0);
    std::fill_n(m.known_.begin(), text.size(), 1);
    m.highWater_ = m.bytes_.size();
    return m;
}

void BufferModel::Resize(std::int32_t newSize) {
    const std::size_t count = std::max<std::size_t>(static_cast<std::size_t>(newSize) + 1, length_);
    const std::size_t old = bytes_.size();
    bytes_.resize(count, '\0');
    known_.resize(count, 1);
    for (std::size_t i = old; i < std::min(count, highWater_); ++i) known_[i] = 0;
    highWater_ = std::max(highWater_, count);
    size_ = newSize;
}

void BufferModel::SetBufferSize(std::int32_t newSize, bool clearIt) {
    Resize(newSize);
    if (clearIt && length_ == 0) {
        bytes_.assign(bytes_.size(), '\0');
        known_.assign(known_.size(), 1);
    }
}

void BufferModel::SetText(std::string_view bytes) {
    const auto n = static_cast<std::int32_t>(bytes.size());
    if (n > size_) Resize(n);
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
    std::fill_n(known_.begin(), n, 1);
    length_ = n;
}

void BufferModel::SetLength(std::int32_t newLength) {
    if (newLength > size_) Resize(newLength);
    for (std::int32_t i = length_; i < newLength; ++i) Replace(i, ' ');
    length_ = newLength;
}

void BufferModel::Overwrite(std::int32_t at, std::string_view bytes) {
    const std::string source(bytes);  // may be this object's own text
    std::copy(source.begin(), source.end(), bytes_.begin() + at);
}

void BufferModel::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    const std::string added(bytes);  // may be this object's own text
    const std::int32_t newLength = length_ + static_cast<std::int32_t>(added.size());
    if (newLength > size_) Resize(newLength);
    for (std::size_t i = 0; i < added.size(); ++i) Replace(length_ + static_cast<std::int32_t>(i), added[i]);
    length_ = newLength;
}

void BufferModel::Replace(std::int32_t at, char byte) {
    bytes_[at] = byte;
    known_[at] = 1;
}

void BufferModel::UCase() {
    for (std::int32_t i = 0; i < length_; ++i)
        if (bytes_[i] >= 'a' && bytes_[i] <= 'z') bytes_[i] = static_cast<char>(bytes_[i] - 32);
}

void BufferModel::LCase() {
    for (std::int32_t i = 0; i < length_; ++i)
        if (bytes_[i] >= 'A' && bytes_[i] <= 'Z') bytes_[i] = static_cast<char>(bytes_[i] + 32);
}

void BufferModel::Reverse() { std::reverse(bytes_.begin(), bytes_.begin() + length_); }

std::optional<char> BufferModel::ByteAt(std::int32_t at) const {
    if (at < 0 || static_cast<std::size_t>(at) >= bytes_.size() || !known_[at]) return std::nullopt;
    return bytes_[at];
}

void BufferModel::Reveal(std::string_view text) {
    const auto n = static_cast<std::int32_t>(text.size());
    if (static_cast<std::size_t>(n) > bytes_.size()) {
        bytes_.resize(n, '\0');
        known_.resize(n, 0);
    }
    for (std::int32_t i = 0; i < n; ++i) Replace(i, text[i]);
    length_ = n;
}

void BufferModel::Resync(std::string_view text, std::int32_t size) {
    length_ = static_cast<std::int32_t>(text.size());
    size_ = size;
    const std::size_t count = std::max<std::size_t>(static_cast<std::size_t>(std::max(size, 0)) + 1, text.size());
    bytes_.assign(count, '\0');
    known_.assign(count, 0);
    std::copy(text.begin(), text.end(), bytes_.begin());
    std::fill_n(known_.begin(), text.size(), 1);
    highWater_ = std::max(highWater_, count);
}

}  // namespace linfuse::fuzz

#pragma once
// The storage under CString: a growable array of bytes whose bytes from
// size() to capacity() are always zero, so that growing never has to clear
// what it adds (the names follow std::vector, whose place it takes).
//
// Large stores come straight from the kernel as anonymous mappings: their
// fresh pages are zero already (a store grows without clearing what it
// adds, and a page is touched only when it is written), they grow without a
// copy (mremap), and their cut pages go back to the kernel.

#include <cstddef>

namespace linfuse {

class ByteStore {
public:
    ByteStore() noexcept = default;
    ByteStore(const ByteStore& other);
    ByteStore& operator=(const ByteStore& other);
    ByteStore(ByteStore&& other) noexcept;
    ByteStore& operator=(ByteStore&& other) noexcept;
    ~ByteStore();

    char* data() noexcept { return data_; }
    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    char& operator[](std::size_t index) noexcept { return data_[index]; }
    char operator[](std::size_t index) const noexcept { return data_[index]; }

    // Capacity at least newCapacity; the bytes are kept. Throws std::bad_alloc.
    void reserve(std::size_t newCapacity);
    // Added bytes are zero; bytes cut off are cleared, so they come back as zero.
    void resize(std::size_t newSize);
    void shrink_to_fit();
    void swap(ByteStore& other) noexcept;

private:
    // Moves the bytes to storage of exactly newCapacity (at least size_).
    void Reallocate(std::size_t newCapacity);
    void Release() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;  // an anonymous mapping, not the heap
};

}  // namespace linfuse

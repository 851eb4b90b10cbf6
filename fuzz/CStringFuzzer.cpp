// Every CString member with arguments drawn from the input, checked against
// BufferModel. The input is a script, one call a line:
//
//   <object> <member> <arguments>
//
// with objects a, b and c (c also receives the objects that Copy, Left,
// Right and Mid return), numbers in decimal or "min"/"max", "_" for an
// omitted count, and a text argument last, taking the rest of the line with
// the escapes of FuzzText.h. Lines that do not read are skipped. Only
// linfuse::Failure is caught: any other exception ends the run as a crash.
// A call that fails must leave its object as it was.

#include "BufferModel.h"
#include "CString.h"
#include "CodePage.h"
#include "Failure.h"
#include "FuzzText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace linfuse::fuzz {
namespace {

// No call may ask for more storage than this (sizes, lengths, appends).
constexpr std::int64_t MaxBytes = 1 << 20;
constexpr std::size_t MaxLines = 4096;
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

struct Unreadable {};  // a script line that names no call

// How a call may end, as the model foresees it.
struct Want {
    bool MaySucceed = true;
    bool MayFail = false;
    std::vector<int> Numbers;  // the failure numbers allowed; any when empty
    std::string Description;   // the failure's exact text, where it is fixed

    static Want Success() { return {}; }
    static Want Failing(std::vector<int> numbers = {}, std::string description = {}) {
        return {false, true, std::move(numbers), std::move(description)};
    }
    static Want Either(std::vector<int> numbers = {}) { return {true, true, std::move(numbers), {}}; }
};

const char* const InvalidLength = "Invalid length";
const char* const InvalidStart = "Invalid starting position";

struct Slot {
    CString Object;
    BufferModel Model;
};

struct State {
    std::string Bytes;
    std::int32_t Length, Size;
    bool operator==(const State&) const = default;
};

State StateOf(const CString& s) { return {std::string(s.Bytes()), s.Length(), s.BufferSize()}; }

class Args {
public:
    explicit Args(std::string_view rest) : rest_(rest) {}

    std::int32_t Int() {
        const auto v = ParseInt32(FirstWord(rest_, &rest_));
        if (!v) throw Unreadable{};
        return *v;
    }
    std::optional<std::int32_t> Count() {
        std::string_view after;
        if (FirstWord(rest_, &after) == "_") {
            rest_ = after;
            return std::nullopt;
        }
        return Int();
    }
    std::string_view Word() { return FirstWord(rest_, &rest_); }
    std::string Text() const { return Unescape(rest_); }

private:
    std::string_view rest_;
};

std::int64_t FirstMatch(std::string_view text, std::string_view pattern, std::int64_t from0) {
    const std::size_t at = text.find(pattern, static_cast<std::size_t>(from0));
    return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

// Instr's result: the start position itself for an empty pattern, 0 when no
// start is left to try, a failure (nothing) for a start before the text.
std::optional<std::int64_t> InstrModel(std::string_view text, std::string_view pattern, std::int32_t start) {
    if (pattern.empty()) return start;
    const std::int64_t lastStart0 = static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(pattern.size());
    if (static_cast<std::int64_t>(start) - 1 > lastStart0) return 0;
    if (start <= 0) return std::nullopt;
    return FirstMatch(text, pattern, start - 1);
}

std::string LittleEndian(std::int32_t value) {
    std::string out(4, '\0');
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return out;
}

std::int32_t ReadLittleEndian(std::string_view bytes) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(u);
}

class Session {
public:
    void Run(std::size_t number, std::string_view line);

private:
    using Member = void (Session::*)(Slot&, Args&);
    static const std::map<std::string_view, Member>& Members();

    std::string Context(const Slot* s = nullptr) const;
    bool Attempt(Slot& s, const Want& want, const std::function<void()>& call);
    void Require(bool holds, std::string_view what, const Slot& s) const {
        if (!holds) Broken(what, Context(&s));
    }
    void CheckAll() const;
    Slot& SlotNamed(std::string_view name);
    void KeepResult(CString&& result, std::string expected);
    void Grows(const Slot& s, std::int64_t added) const {
        if (s.Model.Length() + added > MaxBytes) throw Unreadable{};
    }

    void SetBufferSize(Slot& s, Args& a);
    void Value(Slot& s, Args& a);
    void SetValue(Slot& s, Args& a);
    void SetBytes(Slot& s, Args& a);
    void StrPtr(Slot& s, Args& a);
    void SetLength(Slot& s, Args& a);
    void Clear(Slot& s, Args& a);
    void Copy(Slot& s, Args& a);
    void Left(Slot& s, Args& a);
    void Right(Slot& s, Args& a);
    void Mid(Slot& s, Args& a);
    void SetLeftText(Slot& s, Args& a) { SetEnd(s, a, false, false); }
    void SetLeftBuffer(Slot& s, Args& a) { SetEnd(s, a, false, true); }
    void SetRightText(Slot& s, Args& a) { SetEnd(s, a, true, false); }
    void SetRightBuffer(Slot& s, Args& a) { SetEnd(s, a, true, true); }
    void SetMidText(Slot& s, Args& a) { SetMid(s, a, false); }
    void SetMidBuffer(Slot& s, Args& a) { SetMid(s, a, true); }
    void Asc(Slot& s, Args& a);
    void Char(Slot& s, Args& a);
    void SetChar(Slot& s, Args& a);
    void InstrText(Slot& s, Args& a) { Instr(s, a, false); }
    void InstrBuffer(Slot& s, Args& a) { Instr(s, a, true); }
    void UCase(Slot& s, Args& a);
    void LCase(Slot& s, Args& a);
    void ReverseStr(Slot& s, Args& a);
    void AppendText(Slot& s, Args& a) { Append(s, a, false); }
    void AppendBuffer(Slot& s, Args& a) { Append(s, a, true); }
    void AppendBytes(Slot& s, Args& a);
    void Find(Slot& s, Args& a);
    void WriteToFile(Slot& s, Args& a);
    void ReadFromFile(Slot& s, Args& a);
    void SetFile(Slot& s, Args& a);
    void TrimToNull(Slot& s, Args& a);
    void Swap(Slot& s, Args& a);
    void Assign(Slot& s, Args& a);

    // The last argument of the members with a text and a buffer form: the
    // text, or another object (perhaps the called one itself), and the bytes
    // it stands for.
    struct Source {
        std::string Bytes;
        std::string Text;
        const CString* Buffer = nullptr;
    };
    Source ReadSource(Args& a, bool buffer) {
        if (buffer) {
            const Slot& other = SlotNamed(a.Word());
            return {std::string(other.Model.Text()), {}, &other.Object};
        }
        std::string text = a.Text();
        return {EncodeCodePage(text), std::move(text), nullptr};
    }

    void SetEnd(Slot& s, Args& a, bool fromRight, bool buffer);
    void SetMid(Slot& s, Args& a, bool buffer);
    void Instr(Slot& s, Args& a, bool buffer);
    void Append(Slot& s, Args& a, bool buffer);

    Slot slots_[3];
    std::string file_;
    std::size_t readAt_ = 0;
    std::size_t lineNumber_ = 0;
    std::string line_;
};

const std::map<std::string_view, Session::Member>& Session::Members() {
    // clang-format off
    static const std::map<std::string_view, Member> members = {
        {"size", &Session::SetBufferSize},     {"value", &Session::Value},
        {"set", &Session::SetValue},           {"setbytes", &Session::SetBytes},
        {"strptr", &Session::StrPtr},          {"length", &Session::SetLength},
        {"clear", &Session::Clear},            {"copy", &Session::Copy},
        {"left", &Session::Left},              {"right", &Session::Right},
        {"mid", &Session::Mid},                {"setleft", &Session::SetLeftText},
        {"setleftc", &Session::SetLeftBuffer}, {"setright", &Session::SetRightText},
        {"setrightc", &Session::SetRightBuffer}, {"setmid", &Session::SetMidText},
        {"setmidc", &Session::SetMidBuffer},   {"asc", &Session::Asc},
        {"char", &Session::Char},              {"setchar", &Session::SetChar},
        {"instr", &Session::InstrText},        {"instrc", &Session::InstrBuffer},
        {"ucase", &Session::UCase},            {"lcase", &Session::LCase},
        {"reverse", &Session::ReverseStr},     {"append", &Session::AppendText},
        {"appendc", &Session::AppendBuffer},   {"appendbytes", &Session::AppendBytes},
        {"find", &Session::Find},              {"write", &Session::WriteToFile},
        {"read", &Session::ReadFromFile},      {"file", &Session::SetFile},
        {"trim", &Session::TrimToNull},        {"swap", &Session::Swap},
        {"assign", &Session::Assign},
    };
    // clang-format on
    return members;
}

void Session::Run(std::size_t number, std::string_view line) {
    lineNumber_ = number;
    line_ = std::string(line);
    std::string_view rest;
    const std::string_view object = FirstWord(line, &rest);
    std::string_view arguments;
    const std::string_view member = FirstWord(rest, &arguments);
    const auto found = Members().find(member);
    if (found == Members().end()) return;
    try {
        Slot& s = SlotNamed(object);
        Args args(arguments);
        (this->*found->second)(s, args);
    } catch (const Unreadable&) {
        return;
    }
    CheckAll();
}

std::string Session::Context(const Slot* s) const {
    std::string text = "line " + std::to_string(lineNumber_) + ": " + Escape(line_);
    if (s)
        text += "\nobject \"" + Escape(std::string_view(s->Object.Bytes()).substr(0, 300)) + "\", length " +
                std::to_string(s->Object.Length()) + ", size " + std::to_string(s->Object.BufferSize()) +
                "\nmodel  \"" + Escape(s->Model.Text().substr(0, 300)) + "\", length " +
                std::to_string(s->Model.Length()) + ", size " + std::to_string(s->Model.Size());
    return text;
}

Slot& Session::SlotNamed(std::string_view name) {
    if (name.size() != 1 || name[0] < 'a' || name[0] > 'c') throw Unreadable{};
    return slots_[name[0] - 'a'];
}

bool Session::Attempt(Slot& s, const Want& want, const std::function<void()>& call) {
    const State before = StateOf(s.Object);
    try {
        call();
    } catch (const Failure& f) {
        const std::string got = " (failure " + std::to_string(f.Number()) + " \"" + f.Description() + "\")";
        if (!want.MayFail) Broken("call failed where it should succeed" + got, Context(&s));
        if (!want.Numbers.empty() &&
            std::find(want.Numbers.begin(), want.Numbers.end(), f.Number()) == want.Numbers.end())
            Broken("call failed with the wrong number" + got, Context(&s));
        if (!want.Description.empty() && f.Description() != want.Description)
            Broken("call failed with the wrong description" + got + ", expected \"" + want.Description + "\"",
                   Context(&s));
        if (!(StateOf(s.Object) == before)) Broken("failed call changed its object" + got, Context(&s));
        return false;
    }
    if (!want.MaySucceed) Broken("call succeeded where it should fail", Context(&s));
    return true;
}

void Session::CheckAll() const {
    for (const Slot& s : slots_) {
        Require(s.Object.Length() == s.Model.Length(), "Length differs from the model", s);
        Require(s.Object.BufferSize() == s.Model.Size(), "BufferSize differs from the model", s);
        Require(s.Object.Bytes() == s.Model.Text(), "text differs from the model", s);
    }
}

void Session::KeepResult(CString&& result, std::string expected) {
    const auto n = static_cast<std::int32_t>(expected.size());
    if (result.Bytes() != expected || result.Length() != n || result.BufferSize() != std::max(256, n))
        Broken("returned object differs from the model", Context() + "\nreturned \"" +
                                                             Escape(result.Bytes().substr(0, 300)) + "\", size " +
                                                             std::to_string(result.BufferSize()) + "\nexpected \"" +
                                                             Escape(std::string_view(expected).substr(0, 300)) + "\"");
    slots_[2].Object = std::move(result);
    slots_[2].Model = BufferModel::Result(expected);
}

void Session::SetBufferSize(Slot& s, Args& a) {
    const std::int32_t size = a.Int();
    const bool clearIt = a.Int() != 0;
    if (size > MaxBytes) throw Unreadable{};
    if (!Attempt(s, size < 0 ? Want::Failing() : Want::Success(), [&] { s.Object.SetBufferSize(size, clearIt); }))
        return;
    // A capacity below the text leaves the text to the class; only the
    // capacity itself is fixed.
    if (size >= s.Model.Length()) s.Model.SetBufferSize(size, clearIt);
    else s.Model.Resync(s.Object.Bytes(), size);
}

void Session::Value(Slot& s, Args&) {
    const std::string expected = DecodeCodePage(s.Model.Text());
    Require(s.Object.Value() == expected, "Value differs from the decoded text", s);
    Require(static_cast<std::string>(s.Object) == expected, "the default member differs from Value", s);
}

void Session::SetValue(Slot& s, Args& a) {
    const std::string text = a.Text();
    const std::string bytes = EncodeCodePage(text);
    Attempt(s, Want::Success(), [&] { s.Object.SetValue(text); });
    s.Model.SetText(bytes);
    Require(s.Object.Value() == DecodeCodePage(bytes), "Value does not read back what was assigned", s);
}

void Session::SetBytes(Slot& s, Args& a) {
    const std::string bytes = a.Text();
    Attempt(s, Want::Success(), [&] { s.Object.SetBytes(bytes); });
    s.Model.SetText(bytes);
}

void Session::StrPtr(Slot& s, Args&) {
    const std::int32_t n = s.Model.Length();
    const char* p = s.Object.StrPtr();
    if (n > s.Model.Size()) return;  // text beyond capacity: only memory safety is asked here
    Require(std::memcmp(p, s.Model.Text().data(), n) == 0 && p[n] == '\0', "StrPtr is not the text and a zero", s);
    s.Model.Replace(n, '\0');
}

void Session::SetLength(Slot& s, Args& a) {
    const std::int32_t length = a.Int();
    if (length > MaxBytes) throw Unreadable{};
    const Want want = length < 0 ? Want::Failing({InvalidCall}, InvalidLength) : Want::Success();
    if (Attempt(s, want, [&] { s.Object.SetLength(length); })) s.Model.SetLength(length);
}

void Session::Clear(Slot& s, Args&) {
    s.Object.Clear();
    s.Model.Clear();
}

void Session::Copy(Slot& s, Args&) {
    std::string expected(s.Model.Text());
    KeepResult(s.Object.Copy(), std::move(expected));
}

void Session::Left(Slot& s, Args& a) {
    const std::int32_t n = a.Int();
    std::optional<CString> result;
    const Want want = n < 0 ? Want::Failing({InvalidCall}, InvalidLength) : Want::Success();
    if (!Attempt(s, want, [&] { result = s.Object.Left(n); })) return;
    KeepResult(std::move(*result), std::string(s.Model.Text().substr(0, n)));
}

void Session::Right(Slot& s, Args& a) {
    const std::int32_t n = a.Int();
    std::optional<CString> result;
    const Want want = n < 0 ? Want::Failing({InvalidCall}, InvalidLength) : Want::Success();
    if (!Attempt(s, want, [&] { result = s.Object.Right(n); })) return;
    const std::string_view text = s.Model.Text();
    KeepResult(std::move(*result), std::string(text.substr(text.size() - std::min<std::size_t>(n, text.size()))));
}

void Session::Mid(Slot& s, Args& a) {
    const std::int32_t start = a.Int();
    const std::optional<std::int32_t> count = a.Count();
    const std::int64_t length = s.Model.Length();
    Want want;
    std::int64_t n = length - start + 1;
    if (start < 0) want = Want::Failing({InvalidCall}, InvalidStart);
    else if (count && *count < 0) want = Want::Failing({InvalidCall}, InvalidLength);
    else if (count) {
        // Past the 32-bit range the sum is an overflow or just "the rest".
        if (static_cast<std::int64_t>(start) + *count > Int32Max) want = Want::Either({OverflowError});
        if (static_cast<std::int64_t>(start) + *count <= length) n = *count;
    }
    if (start == 0 && want.MaySucceed)
        want = n > 0 ? Want::Failing({SubscriptOutOfRange}) : Want::Either({SubscriptOutOfRange});
    std::optional<CString> result;
    if (!Attempt(s, want, [&] { result = s.Object.Mid(start, count); })) return;
    std::string expected;
    if (start >= 1 && start <= length) expected = std::string(s.Model.Text().substr(start - 1, n));
    KeepResult(std::move(*result), std::move(expected));
}

void Session::SetEnd(Slot& s, Args& a, bool fromRight, bool buffer) {
    const std::int32_t count = a.Int();
    const Source value = ReadSource(a, buffer);
    const Want want = count < 0 ? Want::Failing({InvalidCall}, InvalidLength) : Want::Success();
    const bool done = Attempt(s, want, [&] {
        if (value.Buffer && fromRight) s.Object.SetRight(count, *value.Buffer);
        else if (value.Buffer) s.Object.SetLeft(count, *value.Buffer);
        else if (fromRight) s.Object.SetRight(count, value.Text);
        else s.Object.SetLeft(count, value.Text);
    });
    if (!done) return;
    const std::int32_t n = std::min({count, s.Model.Length(), static_cast<std::int32_t>(value.Bytes.size())});
    if (n >= 1) s.Model.Overwrite(fromRight ? s.Model.Length() - n : 0, std::string_view(value.Bytes).substr(0, n));
}

void Session::SetMid(Slot& s, Args& a, bool buffer) {
    const std::int32_t start = a.Int();
    const std::optional<std::int32_t> count = a.Count();
    const Source value = ReadSource(a, buffer);
    const std::int64_t rest = static_cast<std::int64_t>(s.Model.Length()) - start + 1;
    std::int64_t n = std::min<std::int64_t>(count ? std::min<std::int64_t>(*count, rest) : rest, value.Bytes.size());
    Want want;
    if (start < 0) want = Want::Failing({InvalidCall}, InvalidStart);
    else if (count && *count < 0) want = Want::Failing({InvalidCall}, InvalidLength);
    else if (start == 0)
        want = n >= 1 ? Want::Failing({SubscriptOutOfRange, InvalidCall}) : Want::Either({SubscriptOutOfRange});
    const bool done = Attempt(s, want, [&] {
        if (value.Buffer) s.Object.SetMid(start, count, *value.Buffer);
        else s.Object.SetMid(start, count, value.Text);
    });
    if (done && n >= 1) s.Model.Overwrite(start - 1, std::string_view(value.Bytes).substr(0, n));
}

void Session::Asc(Slot& s, Args&) {
    const std::int16_t expected = s.Model.Length() == 0 ? -1 : static_cast<unsigned char>(s.Model.Text()[0]);
    Require(s.Object.Asc() == expected, "Asc differs from the first byte", s);
}

void Session::Char(Slot& s, Args& a) {
    const std::int32_t index = a.Int();
    const bool inside = index >= 1 && index <= s.Model.Length();
    unsigned char got = 0;
    if (Attempt(s, inside ? Want::Success() : Want::Failing(), [&] { got = s.Object.Char(index); }))
        Require(got == static_cast<unsigned char>(s.Model.Text()[index - 1]), "Char differs from the byte", s);
}

void Session::SetChar(Slot& s, Args& a) {
    const std::int32_t index = a.Int();
    const std::int32_t byte = a.Int();
    if (byte < 0 || byte > 255) throw Unreadable{};
    Attempt(s, Want::Success(), [&] { s.Object.SetChar(index, static_cast<unsigned char>(byte)); });
    if (index >= 1 && index <= s.Model.Length()) s.Model.Replace(index - 1, static_cast<char>(byte));
}

void Session::Instr(Slot& s, Args& a, bool buffer) {
    const std::int32_t start = a.Int();
    const Source pattern = ReadSource(a, buffer);
    const std::optional<std::int64_t> expected = InstrModel(s.Model.Text(), pattern.Bytes, start);
    std::int32_t got = 0;
    const Want want = expected ? Want::Success() : Want::Failing({SubscriptOutOfRange, OverflowError});
    const bool done = Attempt(s, want, [&] {
        got = pattern.Buffer ? s.Object.Instr(*pattern.Buffer, start) : s.Object.Instr(pattern.Text, start);
    });
    if (done) Require(got == *expected, "Instr found another position: " + std::to_string(got), s);
}

void Session::UCase(Slot& s, Args&) {
    Require(&s.Object.UCase() == &s.Object, "UCase did not return its object", s);
    s.Model.UCase();
}

void Session::LCase(Slot& s, Args&) {
    Require(&s.Object.LCase() == &s.Object, "LCase did not return its object", s);
    s.Model.LCase();
}

void Session::ReverseStr(Slot& s, Args&) {
    Require(&s.Object.ReverseStr() == &s.Object, "ReverseStr did not return its object", s);
    s.Model.Reverse();
}

void Session::Append(Slot& s, Args& a, bool buffer) {
    const Source value = ReadSource(a, buffer);
    Grows(s, static_cast<std::int64_t>(value.Bytes.size()));
    const CString* returned = nullptr;
    Attempt(s, Want::Success(),
            [&] { returned = value.Buffer ? &s.Object.Append(*value.Buffer) : &s.Object.Append(value.Text); });
    Require(returned == &s.Object, "Append did not return its object", s);
    s.Model.Append(value.Bytes);
}

void Session::AppendBytes(Slot& s, Args& a) {
    const std::string bytes = a.Text();
    Grows(s, static_cast<std::int64_t>(bytes.size()));
    const CString* returned = nullptr;
    Attempt(s, Want::Success(), [&] { returned = &s.Object.AppendBytes(bytes); });
    Require(returned == &s.Object, "AppendBytes did not return its object", s);
    s.Model.Append(bytes);
}

// Find is the same search as Instr by another method; at the edges where its
// method reaches outside the text (an empty pattern, a start before the text,
// a window end past the 32-bit range) it may fail instead.
void Session::Find(Slot& s, Args& a) {
    const std::int32_t start = a.Int();
    const std::string search = a.Text();
    const std::string pattern = EncodeCodePage(search);
    const std::int64_t windowEnd = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(pattern.size()) - 1;
    std::optional<std::int64_t> expected;
    Want want = Want::Either();  // an empty pattern: any result, or a failure
    if (!pattern.empty() && windowEnd > Int32Max) {
        want = Want::Either({OverflowError});
        expected = 0;
    } else if (!pattern.empty() && start <= 0) {
        want = Want::Either({SubscriptOutOfRange, OverflowError});
        expected = InstrModel(s.Model.Text(), pattern, 1);
    } else if (!pattern.empty()) {
        want = Want::Success();
        expected = InstrModel(s.Model.Text(), pattern, start);
    }
    std::int32_t got = 0;
    if (Attempt(s, want, [&] { got = s.Object.Find(search, start); }) && expected)
        Require(got == *expected, "Find found another position: " + std::to_string(got), s);
}

void Session::WriteToFile(Slot& s, Args& a) {
    const bool prefix = a.Int() != 0;
    std::ostringstream out(std::ios::binary);
    Attempt(s, Want::Success(), [&] { s.Object.WriteToFile(out, prefix); });
    const std::string written = out.str();
    const std::int32_t n = s.Model.Length();
    const std::string head = (prefix ? LittleEndian(n) : std::string()) + std::string(s.Model.Text());
    Require(written.size() == head.size() + 1 && written.compare(0, head.size(), head) == 0,
            "WriteToFile wrote other bytes than the length, the text and one byte", s);
    file_ += written;
    if (n > s.Model.Size()) return;
    // The byte after the text is whatever storage holds there, or the zero
    // that StrPtr would write.
    const char after = written.back();
    const std::optional<char> known = s.Model.ByteAt(n);
    Require(!known || *known == after || after == '\0', "WriteToFile wrote another byte after the text", s);
    s.Model.Replace(n, after);
}

void Session::ReadFromFile(Slot& s, Args& a) {
    const bool prefix = a.Int() != 0;
    const std::string data = file_.substr(std::min(readAt_, file_.size()));
    const std::size_t head = prefix ? 4 : 0;
    std::optional<std::int64_t> count;
    if (!prefix) count = s.Model.Length();
    else if (data.size() >= 4) count = ReadLittleEndian(data);
    const bool whole = count && *count >= 0 && data.size() >= head + *count + 1;
    Want want = whole ? Want::Success() : Want::Either();
    if (count && *count < 0) want = Want::Failing();
    std::istringstream in(data, std::ios::binary);
    if (!Attempt(s, want, [&] { s.Object.ReadFromFile(in, prefix); })) return;
    if (!whole) {  // a cut-short file: what the class makes of it is its own affair
        s.Model.Resync(s.Object.Bytes(), s.Object.BufferSize());
        readAt_ = file_.size();
        return;
    }
    s.Model.SetText(std::string_view(data).substr(head, *count));
    s.Model.Replace(static_cast<std::int32_t>(*count), data[head + *count]);
    readAt_ += head + *count + 1;
}

void Session::SetFile(Slot&, Args& a) {
    file_ = a.Text();
    readAt_ = 0;
}

void Session::TrimToNull(Slot& s, Args&) {
    std::int32_t got = 0;
    Attempt(s, Want::Success(), [&] { got = s.Object.TrimToNull(); });
    const std::int32_t size = s.Model.Size();
    Require(got >= 0 && got <= size && got == s.Object.Length(), "TrimToNull's result is out of range", s);
    for (std::int32_t i = 0; i < got; ++i)
        Require(s.Model.ByteAt(i) != std::optional<char>('\0'), "TrimToNull passed over a zero byte", s);
    const std::optional<char> stop = s.Model.ByteAt(got);
    Require(got == size || !stop || *stop == '\0', "TrimToNull stopped at a byte that is not zero", s);
    s.Model.Reveal(s.Object.Bytes());
}

void Session::Swap(Slot& s, Args& a) {
    Slot& other = SlotNamed(a.Word());
    s.Object.Swap(other.Object);
    std::swap(s.Model, other.Model);
}

void Session::Assign(Slot& s, Args& a) {
    Slot& other = SlotNamed(a.Word());
    s.Object = other.Object;
    s.Model = other.Model;
}

}  // namespace
}  // namespace linfuse::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace linfuse::fuzz;
    const std::vector<std::string_view> lines = SplitLines({reinterpret_cast<const char*>(data), size});
    if (lines.size() > MaxLines) return -1;
    Session session;
    for (std::size_t i = 0; i < lines.size(); ++i) session.Run(i + 1, lines[i]);
    return 0;
}

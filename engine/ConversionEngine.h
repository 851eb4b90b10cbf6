#pragma once
// The conversion run: "Begin", "Linfuse" (line pass), "Tag", "Rewrap".
// The window adds its own "Clean-up" stage (output pane, clipboard, counts).
//
// The engine owns the source and result buffers from their first use until
// Release(); only their capacity carries from one run to the next.

#include "CString.h"
#include "ControlValues.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace linfuse {

struct ConversionOptions;
struct RunState;

// The window drives pbDoIt with this; other callers may pass nothing.
class ProgressObserver {
public:
    virtual ~ProgressObserver() = default;
    virtual void ProgressMaximum(double maximum) = 0;  // once per run
    virtual void ProgressValue(double value) = 0;      // every 100 characters
};

class InputTally;

// Stage names as the error report shows them.
inline constexpr const char* StageBegin = "Begin";
inline constexpr const char* StageLinfuse = "Linfuse";
inline constexpr const char* StageTag = "Tag";
inline constexpr const char* StageRewrap = "Rewrap";
inline constexpr const char* StageCleanUp = "Clean-up";

// Input that comes in pieces of single-byte characters (UTF-8 with
// KeepLetters, cut anywhere), for RunStream.
class InputPieces {
public:
    virtual ~InputPieces() = default;
    virtual std::string_view Next() = 0;  // the next piece; empty at the end
};

// Where RunStream's result goes, piece by piece.
class OutputPieces {
public:
    virtual ~OutputPieces() = default;
    virtual void Put(std::string_view piece) = 0;
};

struct RunFailure {
    std::string Stage;
    int Number = 0;
    std::string Description;
    std::int32_t InputLine = 1;  // the input line count when it failed

    std::string MessageText() const;  // description, " - Error at input line ", count
    std::string Title() const;        // stage, " Processing Error"
};

struct RunResult {
    std::optional<RunFailure> Failure;
    std::int32_t LinesIn = 1;
    std::int32_t LinesOut = 1;
    // Of a run that ends without failure (0 otherwise), without KeepLetters:
    // the letters of the input that the output lacks, dropped by the line
    // pass or narrowed to the code page (a similar letter or "?"): the
    // characters from U+0080 up that are not control characters. RunBytes
    // counts those its single-byte input holds; text narrowed before it
    // reached the engine is the caller's to count (TallyText). 0 with
    // KeepLetters, which keeps them all.
    std::int64_t DroppedLetters = 0;
    // With JoinHyphens: the language whose dictionary was not found (every
    // hyphen then stays); empty when it was, or without JoinHyphens.
    std::string MissingDictionary{};
    bool Ok() const { return !Failure; }
};

// Which form of the passes a run uses: the literal step-by-step passes are the
// reference that the fast form must match byte for byte.
enum class PassForm { Fast, Literal };

class ConversionEngine {
public:
    ConversionEngine();
    ~ConversionEngine();

    // Input as UTF-8 text (converted into the code page, as the panes' text).
    // With KeepLetters the buffers hold UTF-8 and the text goes in as it
    // is: the same run as RunBytes of its bytes.
    RunResult RunText(std::string_view utf8, const ControlValues& controls, ProgressObserver* progress = nullptr);
    // Input as single-byte characters, taken unchanged. With KeepLetters
    // the bytes are UTF-8 where they are well-formed, and each other byte
    // the character of its code-page byte (LettersText); positions, lengths
    // and progress count bytes.
    RunResult RunBytes(std::string_view bytes, const ControlValues& controls, ProgressObserver* progress = nullptr);
    // The same, for input already in a buffer of its own (a file read into
    // it), which the run takes: input is left empty. The fast form makes that
    // buffer the source buffer instead of copying it into the source buffer.
    RunResult RunBytes(CString&& input, const ControlValues& controls, ProgressObserver* progress = nullptr);

    // For front ends that pass files through: the input comes in pieces
    // (inputLength characters in all) and the result leaves in pieces as the
    // passes give it, so that neither is held whole; the result, the counts
    // and the progress are RunBytes'. Only a run that cannot fail goes this
    // way: none, before any piece is asked for, when the options or the
    // length leave a failure possible, or with JoinHyphens where the mail's
    // structure is not kept (the dictionary then decides on the whole line
    // pass's text, not on each segment's); the caller then runs RunBytes. Always
    // the fast form; the result buffer is left as no result.
    // tally: a first pass's counts of the input (StreamRun.h), which let
    // through a run that the length alone would hold back.
    std::optional<RunResult> RunStream(std::int64_t inputLength, InputPieces& input, OutputPieces& output,
                                       const ControlValues& controls, ProgressObserver* progress = nullptr,
                                       const InputTally* tally = nullptr);

    // The finished output of the last run; empty when that run failed (its
    // partial text is no result), before the first run and after Release().
    std::string ResultText() const;        // UTF-8
    std::string_view ResultBytes() const;  // single-byte; UTF-8 after a run with KeepLetters

    // Shut-down releases both buffers; a later run creates them again.
    void Release();
    // The source buffer alone, which no result needs once a run has ended:
    // a front end that holds the result elsewhere as well frees its memory
    // early. The result stays readable; the next run creates the buffer again.
    void ReleaseSource();

    void SetPassForm(PassForm form) { form_ = form; }

    // For tests and benchmarks: the buffers as they are (null before first use).
    const CString* SourceBuffer() const { return source_.get(); }
    const CString* ResultBuffer() const { return result_.get(); }

private:
    // countDropped: the line pass counts the letters it drops.
    template <typename Load>
    RunResult Run(std::int64_t inputChars, Load load, const ControlValues& controls, ProgressObserver* progress,
                  bool countDropped = true);

    // The hyphen step after the line pass; the language whose dictionary is
    // missing, or empty.
    std::string JoinHyphenated(const ConversionOptions& options, const RunState& run);

    std::unique_ptr<CString> source_;
    std::unique_ptr<CString> result_;
    PassForm form_ = PassForm::Fast;
    bool finished_ = false;  // the last run ended without failure
    bool letters_ = false;   // and kept all letters: the result is UTF-8
};

// The report texts every front end shows for a failure at some stage.
std::string RunErrorText(const std::string& description, std::int32_t inputLine);
std::string RunErrorTitle(const std::string& stage);

}  // namespace linfuse

#include "CliProgram.h"

#include "CString.h"
#include "CliHooks.h"
#include "CliIo.h"
#include "CliOptions.h"
#include "CliPieces.h"
#include "CliReplace.h"
#include "CliSettings.h"
#include "CliStream.h"
#include "CliText.h"
#include "CodePage.h"
#include "ConversionEngine.h"
#include "ConversionOptions.h"
#include "Dictionary.h"
#include "Failure.h"
#include "StreamRun.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <new>
#include <optional>
#include <string>
#include <unistd.h>

#ifndef LINFUSE_VERSION
#error "LINFUSE_VERSION must come from the build"
#endif

namespace linfuse::cli {
namespace {

std::string Reason(IoResult result) {
    return result.Refusal ? result.Refusal : Failure::System(result.Errno).Description();
}

enum class Written { All, ReaderLeft, Failed };

// A reader that closed the pipe early has all it wanted: like ripgrep, the
// program then ends quietly (no message, no --stats line) with status 0
// instead of dying by SIGPIPE, so that "linfuse-cli mail | head" does not
// fail under pipefail.
Written WriteToStandardOutput(const OutgoingText& text) {
    const IoResult result = WriteAll(STDOUT_FILENO, text);
    if (result.Ok()) return Written::All;
    if (result.Errno == EPIPE) return Written::ReaderLeft;
    ReportLine("Output Error: " + Reason(result) + " - Error Outputting standard output");
    return Written::Failed;
}

int StatusOf(Written written) { return written == Written::Failed ? StatusIoFailed : StatusConverted; }

void ReportOutputFailure(const CliOptions& options, IoResult result) {
    ReportLine("Output Error: " + Reason(result) + " - Error Outputting " + options.OutputPath);
}

Written WriteResult(const CliOptions& options, ReplacedFile& replaced, const OutgoingText& text) {
    switch (options.Output) {
        case OutputKind::StandardOutput: return WriteToStandardOutput(text);
        case OutputKind::Replace:
            if (IoResult r = replaced.Write(text); !r.Ok()) {
                ReportOutputFailure(options, r);
                return Written::Failed;
            }
            return Written::All;
        case OutputKind::Append:
            if (IoResult r = AppendToFile(options.OutputPath, text); !r.Ok()) {
                ReportLine("Append Error: " + Reason(r) + " - Error Appending " + options.OutputPath);
                return Written::Failed;
            }
            return Written::All;
    }
    return Written::All;
}

// A write to standard output that failed: a reader that left ends the
// program quietly (see WriteToStandardOutput).
Written StandardOutputFailure(int error) {
    if (error == 0) return Written::All;
    if (error == EPIPE) return Written::ReaderLeft;
    ReportLine("Output Error: " + Reason(IoResult{error}) + " - Error Outputting standard output");
    return Written::Failed;
}

// The report of a run and of where its result went. letters: the letters
// it dropped, where the input's narrowing hid them from the run.
int Finish(const CliOptions& options, const RunResult& run, Written written,
           std::optional<std::int64_t> letters = std::nullopt) {
    if (const auto& failure = run.Failure) {
        ReportLine(failure->Title() + ": " + failure->MessageText());
        return StatusConversionFailed;
    }
    if (written != Written::All) return StatusOf(written);
    const std::int64_t dropped = letters.value_or(run.DroppedLetters);
    const std::string count = std::to_string(dropped);
    if (options.Stats)
        ReportLine("lines in: " + std::to_string(run.LinesIn) + ", lines out: " + std::to_string(run.LinesOut) +
                   (dropped > 0 ? ", dropped: " + count : ""));
    if (dropped > 0)
        ReportLine("linfuse-cli: dropped " + count + " letters that are not ASCII; --keep-letters=1 keeps them");
    if (!run.MissingDictionary.empty())
        ReportLine("linfuse-cli: no hyphenation dictionary for " + run.MissingDictionary + " in " + DictionaryFolder() +
                   ", so every hyphen stays; install " + DictionaryPackage + " or another hunspell dictionary");
    return StatusConverted;
}

int InputFailure(const CliOptions& options, IoResult result) {
    ReportLine("Input Error: " + Reason(result) + " - Error Inputting " + options.InputPath.value_or("standard input"));
    return StatusIoFailed;
}

// More than a buffer holds: the run itself would stop at its first step.
int TooLong(const CliOptions& options) {
    const RunResult tooLong{RunFailure{StageBegin, OverflowError, PlatformDescription(OverflowError), 1}};
    return Finish(options, tooLong, Written::All);
}

// Input bytes as a text conversion takes them (see CliText.h), in place;
// returns the letters the narrowing hides from the run. Throws as the
// buffer does when the decoded text would not fit.
std::optional<std::int64_t> PrepareText(const CliOptions& options, CString& input) {
    if (options.Raw) return std::nullopt;
    if (!options.Controls.KeepLetters) return TextToCodePage(input);
    TextToLetters(input);
    return std::nullopt;
}

// The whole input in one buffer, already as the conversion takes it, which
// becomes the engine's source buffer, so the input is never copied; the
// result leaves from the engine's result buffer. letters: as PrepareText
// returns them.
int ConvertWhole(const CliOptions& options, ConversionEngine& engine, CString& input,
                 std::optional<std::int64_t> letters, ReplacedFile& replaced) {
    RunResult run;
    Written written = Written::All;
    try {
        run = engine.RunBytes(std::move(input), options.Controls);
        if (run.Ok())
            written = WriteResult(options, replaced,
                                  OutgoingText::Result(engine.ResultBytes(), options.Raw, options.Controls.KeepLetters,
                                                       options.Eol == LineEnd::Lf));
    } catch (const std::bad_alloc&) {
        // Only the decoding of the result is left outside the run's own
        // report: it fails as the window's Clean-up stage would.
        run.Failure = RunFailure{StageCleanUp, OutOfMemory, PlatformDescription(OutOfMemory), run.LinesIn};
    }
    return Finish(options, run, written, letters);
}

std::optional<std::int64_t> DroppedLetters(const RawPieces&) { return std::nullopt; }
std::optional<std::int64_t> DroppedLetters(const TextPieces& pieces) { return pieces.DroppedLetters(); }

// Where a result in pieces goes: standard output, or the temporary file of
// a file to replace; none (-1) where the result goes whole (--append, -o
// into a pipe or a descriptor, which take it at once).
int PiecesTarget(const CliOptions& options, const ReplacedFile& replaced) {
    if (TheHooks().Whole) return -1;
    switch (options.Output) {
        case OutputKind::StandardOutput: return STDOUT_FILENO;
        case OutputKind::Replace: return replaced.PiecesDescriptor();
        case OutputKind::Append: return -1;
    }
    return -1;
}

// A file replaced by a streamed result: the temporary file renamed over it
// once the whole result is in it; a run that failed leaves it as it was.
int FinishReplaced(const CliOptions& options, const StreamOutcome& streamed, std::optional<std::int64_t> letters,
                   ReplacedFile& replaced) {
    if (streamed.Run.Failure) return Finish(options, streamed.Run, Written::All, letters);
    IoResult result{streamed.WriteErrno};
    if (result.Ok()) result = replaced.Commit();
    if (!result.Ok()) ReportOutputFailure(options, result);
    return Finish(options, streamed.Run, result.Ok() ? Written::All : Written::Failed, letters);
}

// Status 1 says that nothing was written: a streamed run that fails once
// some of its result has left (memory ran out) failed in its output.
int FinishStream(const CliOptions& options, const StreamOutcome& streamed, int readErrno,
                 std::optional<std::int64_t> letters, ReplacedFile& replaced) {
    if (readErrno != 0) return InputFailure(options, IoResult{readErrno});
    if (options.Output == OutputKind::Replace) return FinishReplaced(options, streamed, letters, replaced);
    if (streamed.Run.Failure && streamed.Wrote) {
        ReportLine("Output Error: " + streamed.Run.Failure->Description + " - Error Outputting standard output");
        return StatusIoFailed;
    }
    return Finish(options, streamed.Run, StandardOutputFailure(streamed.WriteErrno), letters);
}

// A file's pieces into one buffer, converted the whole way. prepared: the
// pieces are as the conversion takes them.
template <typename Pieces, typename... Read>
int ConvertCollected(const CliOptions& options, ConversionEngine& engine, const InputFile& file, std::int64_t length,
                     ReplacedFile& replaced, bool prepared, const Read&... read) {
    if (length > INT32_MAX) return TooLong(options);
    CString input;
    Pieces pieces(file, read..., TheHooks().PieceBytes);
    std::optional<std::int64_t> letters;
    try {
        CollectPieces(pieces, length, input);
        if (pieces.Errno() == 0) letters = prepared ? DroppedLetters(pieces) : PrepareText(options, input);
    } catch (const Failure& failure) {
        if (failure.Number() == OverflowError) return TooLong(options);  // it grew between the passes
        return InputFailure(options, IoResult{ENOMEM});
    } catch (const std::bad_alloc&) {
        return InputFailure(options, IoResult{ENOMEM});
    }
    if (pieces.Errno() != 0) return InputFailure(options, IoResult{pieces.Errno()});
    file.Consumed(pieces.Consumed());
    return ConvertWhole(options, engine, input, letters, replaced);
}

// A first pass, only where the length alone would keep the run from going
// in pieces; none where it would not, or where the options fail (the run
// reports it). text: how the pieces change the letters beyond ASCII.
std::optional<InputTally> PlannedTally(const CliOptions& options, std::int64_t length, TalliedText text) {
    ConversionOptions read;
    try {
        read = ReadOptions(options.Controls);
    } catch (const Failure&) {
        return std::nullopt;
    }
    if (!RunCanFail(read, length)) return std::nullopt;
    return InputTally(read, !options.Raw, text);
}

// The first pass over the file's bytes as they stand; counted: one that the
// text's survey made on its way. None where no pass is needed, or a read
// fails (the run then finds the failure itself).
std::optional<InputTally> Tally(const CliOptions& options, const InputFile& file, std::int64_t length, TalliedText text,
                                std::optional<InputTally> counted) {
    if (counted) return counted;
    std::optional<InputTally> tally = PlannedTally(options, length, text);
    if (tally && !TallyInput(file, *tally, TheHooks().PieceBytes)) return std::nullopt;
    return tally;
}

// The input goes to its target piece by piece when the run cannot fail;
// anything else, and an input whose run might, goes the whole way, its
// text read in pieces into one buffer.
template <typename Pieces, typename... Read>
int ConvertRegular(const CliOptions& options, const InputFile& file, std::int64_t length, ReplacedFile& replaced,
                   TalliedText text, std::optional<InputTally> counted, const Read&... read) {
    ConversionEngine engine;
    if (const int target = PiecesTarget(options, replaced); target >= 0) {
        const std::optional<InputTally> tally = Tally(options, file, length, text, std::move(counted));
        Pieces pieces(file, read..., TheHooks().PieceBytes);
        if (const std::optional<StreamOutcome> streamed =
                StreamToDescriptor(engine, options, pieces, length, target, tally ? &*tally : nullptr)) {
            file.Consumed(pieces.Consumed());
            return FinishStream(options, *streamed, pieces.Errno(), DroppedLetters(pieces), replaced);
        }
    }
    return ConvertCollected<Pieces>(options, engine, file, length, replaced, true, read...);
}

int ConvertAndWrite(const CliOptions& options) {
    // Where the result would go is settled before the input is read.
    ReplacedFile replaced;
    if (options.Output == OutputKind::Replace) {
        if (IoResult r = replaced.Prepare(options.OutputPath); !r.Ok()) {
            ReportOutputFailure(options, r);
            return StatusIoFailed;
        }
    }
    InputFile file;
    if (IoResult r = file.Open(options.InputPath); !r.Ok()) return InputFailure(options, r);
    // A pipe's length is known only at its end, and a run must know it first.
    if (!file.Regular()) {
        const IoResult spooled = file.Spool(TheHooks().HeldBytes, TheHooks().PipeLimit);
        if (spooled.TooLong) return TooLong(options);
        if (!spooled.Ok()) return InputFailure(options, spooled);
    }
    // A length that rules the run out is known before anything is read: a
    // character is one byte, and in UTF-8 at most four; a run that keeps all
    // letters holds every byte but a byte-order mark's three.
    const std::size_t characters = INT32_MAX;
    const std::size_t most = options.Raw ? characters : options.Controls.KeepLetters ? characters + 3 : 4 * characters;
    if (file.Size() > most) return TooLong(options);
    if (options.Raw)
        return ConvertRegular<RawPieces>(options, file, static_cast<std::int64_t>(file.Size()), replaced,
                                         TalliedText::AsItStands, std::nullopt);
    // The survey counts for the first pass too: counts that are all of the
    // text's only where it is UTF-8, which narrows unless all letters are kept.
    const TalliedText utf8 = options.Controls.KeepLetters ? TalliedText::AsItStands : TalliedText::Narrowed;
    std::optional<InputTally> counted = PiecesTarget(options, replaced) >= 0
                                            ? PlannedTally(options, static_cast<std::int64_t>(file.Size()), utf8)
                                            : std::nullopt;
    const TextSurvey survey =
        SurveyText(file, options.Controls.KeepLetters, TheHooks().PieceBytes, counted ? &*counted : nullptr);
    if (survey.Errno != 0) return InputFailure(options, IoResult{survey.Errno});
    if (!survey.Utf8) counted.reset();
    if (options.Controls.KeepLetters && !survey.Utf8) {
        // Decoded, the text is longer than the file: a pass counts by how much.
        const TextSurvey decoded = SurveyCodePageLetters(file, TheHooks().PieceBytes);
        if (decoded.Errno != 0) return InputFailure(options, IoResult{decoded.Errno});
        return ConvertRegular<TextPieces>(options, file, decoded.Characters, replaced, TalliedText::Decoded,
                                          std::nullopt, decoded);
    }
    return ConvertRegular<TextPieces>(options, file, survey.Characters, replaced,
                                      survey.Utf8 ? utf8 : TalliedText::AsItStands, std::move(counted), survey);
}

}  // namespace

int RunCli(std::span<const std::string_view> args) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe shows as EPIPE, handled above
    const CommandLine parsed = ParseWithSettings(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ReportLine("Usage Error: " + error->Reason + " (see --help)");
        return StatusUsageError;
    }
    if (const auto* error = std::get_if<SettingsError>(&parsed)) {
        ReportLine(error->Message);
        return StatusIoFailed;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    if (options.Help) return StatusOf(WriteToStandardOutput(OutgoingText::AsIs(HelpText())));
    if (options.Version)
        return StatusOf(WriteToStandardOutput(OutgoingText::AsIs("linfuse-cli " LINFUSE_VERSION "\n")));
    return ConvertAndWrite(options);
}

}  // namespace linfuse::cli

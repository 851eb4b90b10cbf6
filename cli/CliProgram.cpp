#include "CliProgram.h"

#include "CliIo.h"
#include "CliOptions.h"
#include "CliText.h"
#include "CodePage.h"
#include "ConversionEngine.h"
#include "Failure.h"

#include <cerrno>
#include <csignal>
#include <new>
#include <string>
#include <unistd.h>

#ifndef LINFUSE_VERSION
#error "LINFUSE_VERSION must come from the build"
#endif

namespace linfuse::cli {
namespace {

std::string Reason(IoResult result) { return Failure::System(result.Errno).Description(); }

enum class Written { All, ReaderLeft, Failed };

// A reader that closed the pipe early has all it wanted: like ripgrep, the
// program then ends quietly (no message, no --stats line) with status 0
// instead of dying by SIGPIPE, so that "linfuse-cli mail | head" does not
// fail under pipefail.
Written WriteToStandardOutput(std::string_view bytes) {
    const IoResult result = WriteAll(STDOUT_FILENO, bytes);
    if (result.Ok()) return Written::All;
    if (result.Errno == EPIPE) return Written::ReaderLeft;
    ReportLine("Output Error: " + Reason(result) + " - Error Outputting standard output");
    return Written::Failed;
}

int StatusOf(Written written) {
    return written == Written::Failed ? StatusIoFailed : StatusConverted;
}

struct Converted {
    RunResult Run;
    std::string Text;        // the decoded result, line ends translated
    std::string_view Bytes;  // what is written: Text, or the engine's bytes with --raw
};

void ConvertText(ConversionEngine& engine, const CliOptions& options, std::string& input,
                 Converted& out) {
    EndLinesWithCr(input);
    if (IsValidUtf8(input)) {
        out.Run = engine.RunText(WithoutByteOrderMark(input), options.Controls);
    } else {
        // Text that is not UTF-8 is Windows-1252. Decoding it and letting the
        // buffer encode it again gives back the same bytes (every byte has its
        // character, the five unassigned ones included), so the bytes go in as
        // they are.
        out.Run = engine.RunBytes(input, options.Controls);
    }
    if (!out.Run.Ok()) return;
    std::string().swap(input);  // the input is not needed any more
    out.Text = engine.ResultText();
    if (options.Eol == LineEnd::Lf) CrLfToLf(out.Text);
    out.Bytes = out.Text;
}

void Convert(ConversionEngine& engine, const CliOptions& options, std::string& input,
             Converted& out) {
    if (!options.Raw) return ConvertText(engine, options, input, out);
    out.Run = engine.RunBytes(input, options.Controls);
    if (out.Run.Ok()) out.Bytes = engine.ResultBytes();
}

Written WriteResult(const CliOptions& options, std::string_view bytes) {
    switch (options.Output) {
        case OutputKind::StandardOutput:
            return WriteToStandardOutput(bytes);
        case OutputKind::Replace:
            if (IoResult r = ReplaceFile(options.OutputPath, bytes); !r.Ok()) {
                ReportLine("Output Error: " + Reason(r) + " - Error Outputting " + options.OutputPath);
                return Written::Failed;
            }
            return Written::All;
        case OutputKind::Append:
            if (IoResult r = AppendToFile(options.OutputPath, bytes); !r.Ok()) {
                ReportLine("Append Error: " + Reason(r) + " - Error Appending " + options.OutputPath);
                return Written::Failed;
            }
            return Written::All;
    }
    return Written::All;
}

int ConvertAndWrite(const CliOptions& options) {
    std::string input;
    if (IoResult r = ReadAll(options.InputPath, input); !r.Ok()) {
        ReportLine("Input Error: " + Reason(r) + " - Error Inputting " +
                   options.InputPath.value_or("standard input"));
        return StatusIoFailed;
    }
    ConversionEngine engine;
    Converted converted;
    try {
        Convert(engine, options, input, converted);
    } catch (const std::bad_alloc&) {
        // Only the result's hand-over is left outside the run's own report:
        // it fails as the window's Clean-up stage would.
        converted.Run.Failure = RunFailure{StageCleanUp, OutOfMemory,
                                           PlatformDescription(OutOfMemory), converted.Run.LinesIn};
    }
    if (const auto& failure = converted.Run.Failure) {
        ReportLine(failure->Title() + ": " + failure->MessageText());
        return StatusConversionFailed;
    }
    if (const Written written = WriteResult(options, converted.Bytes); written != Written::All)
        return StatusOf(written);
    if (options.Stats)
        ReportLine("lines in: " + std::to_string(converted.Run.LinesIn) +
                   ", lines out: " + std::to_string(converted.Run.LinesOut));
    return StatusConverted;
}

}  // namespace

int RunCli(std::span<const std::string_view> args) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed pipe shows as EPIPE, handled above
    const ParseResult parsed = ParseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ReportLine("Usage Error: " + error->Reason + " (see --help)");
        return StatusUsageError;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    if (options.Help) return StatusOf(WriteToStandardOutput(HelpText()));
    if (options.Version) return StatusOf(WriteToStandardOutput("linfuse-cli " LINFUSE_VERSION "\n"));
    return ConvertAndWrite(options);
}

}  // namespace linfuse::cli

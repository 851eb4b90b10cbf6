#include "ConversionEngine.h"

#include "CodePage.h"
#include "ConversionOptions.h"
#include "Dictionary.h"
#include "Failure.h"
#include "HyphenJoin.h"
#include "LinePass.h"
#include "MailStructure.h"
#include "Numbers.h"
#include "RewrapPass.h"
#include "RunState.h"
#include "StreamRun.h"
#include "StructuredRun.h"
#include "StructuredStream.h"
#include "TagPass.h"
#include "TidyPass.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace linfuse {
namespace {

// The dictionary of the run's hyphenation language; where there is none,
// missing names the language.
std::shared_ptr<const Dictionary> OpenDictionary(const ConversionOptions& options, std::string& missing) {
    const std::string language = ChosenLanguage(options.HyphenLanguage);
    std::shared_ptr<const Dictionary> dictionary = Dictionary::Open(DictionaryFolder(), language);
    if (!dictionary) missing = language;
    return dictionary;
}

}  // namespace

std::string RunErrorText(const std::string& description, std::int32_t inputLine) {
    return description + " - Error at input line " + SignText(inputLine);
}

std::string RunErrorTitle(const std::string& stage) { return stage + " Processing Error"; }

std::string RunFailure::MessageText() const { return RunErrorText(Description, InputLine); }

std::string RunFailure::Title() const { return RunErrorTitle(Stage); }

ConversionEngine::ConversionEngine() = default;
ConversionEngine::~ConversionEngine() = default;

RunResult ConversionEngine::RunText(std::string_view utf8, const ControlValues& controls, ProgressObserver* progress) {
    if (controls.KeepLetters) return RunBytes(utf8, controls, progress);
    // The letters the line pass drops, and those the code page narrows.
    const TextTally tally = TallyText(utf8);
    RunResult result = Run(
        tally.Characters,
        [utf8](CString& source, std::int32_t size) {
            source.Clear();
            RequestCapacity(source, size);
            source.SetValue(utf8);
        },
        controls, progress, false);
    if (result.Ok()) result.DroppedLetters = tally.DroppedLetters;
    return result;
}

RunResult ConversionEngine::RunBytes(std::string_view bytes, const ControlValues& controls,
                                     ProgressObserver* progress) {
    return Run(
        static_cast<std::int64_t>(bytes.size()),
        [bytes](CString& source, std::int32_t size) {
            source.Clear();
            RequestCapacity(source, size);
            source.SetBytes(bytes);
        },
        controls, progress);
}

RunResult ConversionEngine::RunBytes(CString&& input, const ControlValues& controls, ProgressObserver* progress) {
    if (form_ == PassForm::Literal) {
        const RunResult result = RunBytes(input.Bytes(), controls, progress);
        input.Clear();
        return result;
    }
    return Run(
        input.Length(),
        [&input](CString& source, std::int32_t size) {
            // The state the source would have after being cleared, sized and filled.
            source.Swap(input);
            input.Clear();
            source.SetBufferSize(size, false);
        },
        controls, progress);
}

std::optional<RunResult> ConversionEngine::RunStream(std::int64_t inputLength, InputPieces& input, OutputPieces& output,
                                                     const ControlValues& controls, ProgressObserver* progress,
                                                     const InputTally* tally) {
    if (inputLength < 0 || inputLength > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    ConversionOptions options;
    try {
        options = ReadOptions(controls);
    } catch (const Failure&) {
        return std::nullopt;
    }
    // The mail's segments go through the passes whole, one after the other.
    const bool structured = KeepsStructure(options);
    std::optional<FusedTags> tags;
    if (!structured && options.UseTags && !options.Tags.empty()) {
        tags = FusedTags::For(options.Tags, options.KeepLetters, options.TagWords);
        // Tags that need a pass each do not go in pieces (with none checked the pass does nothing).
        const bool checked = std::any_of(options.Tags.begin(), options.Tags.end(),
                                         [](const TagItem& t) { return t.Checked && !t.Text.empty(); });
        if (!tags && checked) return std::nullopt;
    }
    if (RunCanFail(options, inputLength) && (!tally || tally->RunCanFail(options, inputLength))) return std::nullopt;
    const std::optional<StreamPlan> plan = structured ? StreamPlan{} : PlanStream(options, tags, inputLength);
    if (!plan) return std::nullopt;
    finished_ = false;
    RunState run;
    run.SizeEstimate = static_cast<std::int32_t>(inputLength);
    RunResult outcome;
    try {
        if (progress) progress->ProgressMaximum(static_cast<double>(inputLength) + 1);
        std::shared_ptr<const Dictionary> dictionary;
        const auto open = [&]() -> const Dictionary* {
            dictionary = OpenDictionary(options, outcome.MissingDictionary);
            return dictionary.get();
        };
        if (structured) StreamStructured(input, output, options, run, progress, open);
        else StreamPasses(input, output, options, tags, *plan, run, progress, options.JoinHyphens ? open() : nullptr);
    } catch (const Failure& failure) {
        outcome.Failure = RunFailure{StageLinfuse, failure.Number(), failure.Description(), run.LinesIn};
    } catch (const std::bad_alloc&) {
        outcome.Failure = RunFailure{StageLinfuse, OutOfMemory, PlatformDescription(OutOfMemory), run.LinesIn};
    } catch (const std::length_error&) {
        outcome.Failure = RunFailure{StageLinfuse, OutOfMemory, PlatformDescription(OutOfMemory), run.LinesIn};
    }
    outcome.LinesIn = run.LinesIn;
    outcome.LinesOut = run.LinesOut;
    if (outcome.Ok()) outcome.DroppedLetters = run.DroppedLetters;
    return outcome;
}

template <typename Load>
RunResult ConversionEngine::Run(std::int64_t inputChars, Load load, const ControlValues& controls,
                                ProgressObserver* progress, bool countDropped) {
    const char* stage = StageBegin;
    RunState run;
    run.CountDropped = countDropped;
    RunResult outcome;
    finished_ = false;
    try {
        run.SizeEstimate = CheckedLength(static_cast<std::size_t>(inputChars));
        if (!source_) source_ = std::make_unique<CString>();
        if (!result_) result_ = std::make_unique<CString>();
        load(*source_, run.SizeEstimate);
        result_->Clear();
        RequestCapacity(*result_, run.SizeEstimate);
        const ConversionOptions options = ReadOptions(controls);
        if (progress) progress->ProgressMaximum(static_cast<double>(source_->Length()) + 1);

        if (KeepsStructure(options)) {
            std::shared_ptr<const Dictionary> dictionary;
            const auto open = [&]() -> const Dictionary* {
                dictionary = OpenDictionary(options, outcome.MissingDictionary);
                return dictionary.get();
            };
            StructuredPasses(*source_, *result_, options, run, progress, form_, open, stage);
        } else {
            stage = StageLinfuse;
            LinePass(*source_, *result_, options, run, progress, form_);
            if (options.JoinHyphens) outcome.MissingDictionary = JoinHyphenated(options, run);
            if (options.UseTags && !options.Tags.empty()) {
                stage = StageTag;
                TagPass(*source_, *result_, options, run, form_);
            }
            if (options.ReWrap) {
                stage = StageRewrap;
                RewrapPass(*source_, *result_, options.Zone, options.KeepLetters, run, form_);
            }
        }
        // Part of the last pass's stage: it only takes blanks and line ends away, and adds one line end.
        if (options.TidyEnds) TidyPass(*source_, *result_, run, form_);
        finished_ = true;
        letters_ = options.KeepLetters;
    } catch (const Failure& failure) {
        outcome.Failure = RunFailure{stage, failure.Number(), failure.Description(), run.LinesIn};
    } catch (const std::bad_alloc&) {
        outcome.Failure = RunFailure{stage, OutOfMemory, PlatformDescription(OutOfMemory), run.LinesIn};
    } catch (const std::length_error&) {  // a size beyond what the library can hold
        outcome.Failure = RunFailure{stage, OutOfMemory, PlatformDescription(OutOfMemory), run.LinesIn};
    }
    outcome.LinesIn = run.LinesIn;
    outcome.LinesOut = run.LinesOut;
    if (outcome.Ok()) outcome.DroppedLetters = run.DroppedLetters;
    return outcome;
}

std::string ConversionEngine::JoinHyphenated(const ConversionOptions& options, const RunState& run) {
    std::string missing;
    JoinHyphens(*result_, run.HyphenEnds, options.KeepLetters, OpenDictionary(options, missing).get());
    return missing;
}

std::string ConversionEngine::ResultText() const {
    if (!finished_) return {};
    return letters_ ? std::string(result_->Bytes()) : result_->Value();
}

std::string_view ConversionEngine::ResultBytes() const { return finished_ ? result_->Bytes() : std::string_view(); }

void ConversionEngine::Release() {
    source_.reset();
    result_.reset();
    finished_ = false;
}

void ConversionEngine::ReleaseSource() { source_.reset(); }

}  // namespace linfuse

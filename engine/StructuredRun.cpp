#include "StructuredRun.h"

#include "CString.h"
#include "MailStructure.h"
#include "SegmentPasses.h"
#include "TagPass.h"

namespace linfuse {

void StructuredPasses(CString& source, CString& result, const ConversionOptions& options, RunState& run,
                      ProgressObserver* progress, PassForm form, const DictionaryOpener& dictionary,
                      const char*& stage) {
    stage = StageLinfuse;
    Segments s;
    s.Mail = SplitMail(source.MutableBytes(), options);
    // The run's two buffers carry the texts between the passes: their
    // memory is at hand already, where fresh buffers of the text's size
    // would cost a page fault every few kilobytes.
    s.Texts.Bytes().Swap(result);
    s.Next.Bytes().Swap(source);
    std::int32_t reported = 0;
    LinePasses(s, options, run, progress, form, reported);
    if (options.JoinHyphens) JoinPasses(s, options, run, dictionary());
    if (UsesTags(options)) {
        stage = StageTag;
        TagPasses(s, TagStage(options, form, run));
    }
    if (options.ReWrap) {
        stage = StageRewrap;
        RewrapPasses(s, options, run, form);
    }
    Assembly out(s.Next.Bytes(), QuoteBytes(options));
    for (std::size_t i = 0; i < s.Parts.size(); ++i)
        out.Add(s.Parts[i], s.Texts.Of(i), i + 1 == s.Parts.size(), options.Mode);
    run.LinesOut = out.Lines();
    result.Swap(s.Next.Bytes());
    source.Swap(s.Texts.Bytes());
}

}  // namespace linfuse

#include "CliOptions.h"

#include "BuiltInTags.h"
#include "CodePage.h"

#include <array>
#include <optional>
#include <vector>

namespace linfuse::cli {
namespace {

// What the parser gathers before it can judge the whole command line.
struct ParseState {
    CliOptions Options;
    bool TagsGiven = false;
    std::optional<std::string> ReplacePath;
    std::optional<std::string> AppendPath;
};

using Reason = std::optional<std::string>;

// Arguments arrive as bytes; text that is not UTF-8 is taken as
// Windows-1252, as input is, so that "--lead-char=<byte E9>" means the
// letter and not a malformed sequence.
std::string ArgumentText(std::string_view value) {
    return IsValidUtf8(value) ? std::string(value) : DecodeCodePage(value);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

struct ModeName {
    std::string_view Name;
    ReturnMode Mode;
    std::string_view Caption;
};

constexpr std::array<ModeName, 5> modeNames{{
    {"keep", ReturnMode::CrKeepAll, "\"no linfuse\""},
    {"delete", ReturnMode::CrDeleteAll, "\"No CR\""},
    {"para", ReturnMode::TwoCrTwoCr, "\"2+CR>2CR\""},
    {"zone", ReturnMode::CrZone, "\"Zone\""},
    {"none", ReturnMode::None, "no button set"},
}};

Reason ApplyMode(ParseState& state, std::string_view value) {
    for (const ModeName& m : modeNames) {
        if (value == m.Name) {
            state.Options.Controls.Mode = m.Mode;
            return std::nullopt;
        }
    }
    return "--mode takes keep, delete, para, zone or none, not " + Quoted(value);
}

std::string ModeDefault() {
    for (const ModeName& m : modeNames)
        if (m.Mode == ControlValues{}.Mode) return std::string(m.Name);
    return {};
}

Reason ApplyTag(ParseState& state, std::string_view value) {
    std::vector<TagItem>& tags = state.Options.Controls.Tags;
    if (!state.TagsGiven) tags.clear();
    state.TagsGiven = true;
    tags.push_back(TagItem{ArgumentText(value), true});
    return std::nullopt;
}

std::string TagDefault() {
    std::string text = "the eight built-in tags, in this order:";
    for (const TagItem& tag : BuiltInTagList()) text += " " + Quoted(tag.Text);
    return text;
}

Reason ApplyEol(ParseState& state, std::string_view value) {
    if (value == "lf") state.Options.Eol = LineEnd::Lf;
    else if (value == "crlf") state.Options.Eol = LineEnd::CrLf;
    else return "--eol takes lf or crlf, not " + Quoted(value);
    return std::nullopt;
}

std::string EolDefault() { return "lf"; }

// An empty path names no file (-o "$OUT" with OUT unset): a usage error
// before anything is read, not a failed open after the conversion.
Reason EmptyPath(std::string_view option, std::string_view value) {
    if (!value.empty()) return std::nullopt;
    return std::string(option) + " takes a FILE, not \"\"";
}

Reason ApplyOutput(ParseState& state, std::string_view value) {
    if (Reason empty = EmptyPath("--output", value)) return empty;
    state.ReplacePath = std::string(value);
    return std::nullopt;
}

Reason ApplyAppend(ParseState& state, std::string_view value) {
    if (Reason empty = EmptyPath("--append", value)) return empty;
    state.AppendPath = std::string(value);
    return std::nullopt;
}

Reason ApplySettingsFile(ParseState& state, std::string_view value) {
    if (Reason empty = EmptyPath("--settings", value)) return empty;
    state.Options.Settings = SettingsSource{std::string(value)};
    return std::nullopt;
}

Reason ApplyOwnSettings(ParseState& state) {
    state.Options.Settings = SettingsSource{};
    return std::nullopt;
}

// One --name=VALUE option. A control option names its ControlValues member
// (a 0|1 flag or a text taken as typed); the others bring their own Apply.
struct ValuedOption {
    std::string_view Name;
    std::string_view Placeholder;
    std::string_view Meaning;  // the control it stands for, with its caption
    bool ControlValues::*Flag = nullptr;
    std::string ControlValues::*Text = nullptr;
    Reason (*Apply)(ParseState&, std::string_view) = nullptr;
    std::string (*Default)() = nullptr;  // none: the option has no default
    Reason (*ApplyBare)(ParseState&) = nullptr;  // the option also stands without "=VALUE"
};

std::span<const ValuedOption> ValuedOptions() {
    using C = ControlValues;
    static const ValuedOption options[] = {
        {"trim-space", "0|1", "Trim Leading \"Space\" (chkTrimSpace)", &C::TrimSpace},
        {"trim-tab", "0|1", "Trim Leading \"Tab\" (chkTrimTab)", &C::TrimTab},
        {"trim-char", "0|1", "Trim Leading \"char\" (chkTrimChar)", &C::TrimChar},
        {"lead-char", "TEXT", "the leading char to trim (txtTrimChar)", nullptr, &C::LeadChar},
        {"mode", "keep|delete|para|zone|none",
         "Linfuse Returns: keep \"no linfuse\", delete \"No CR\", para \"2+CR>2CR\", "
         "zone \"Zone\", none (no button set)",
         nullptr, nullptr, ApplyMode, ModeDefault},
        {"zone", "TEXT", "the Zone column (txtZone), read by its leading number", nullptr, &C::Zone},
        {"space-pad", "0|1", "\"Space pad\" (chkCrSpPad)", &C::CrSpPad},
        {"collapse", "0|1", "Multi-Spaces \"nSp->1Sp\" (chkNSp1Sp)", &C::nSp1Sp},
        {"tabs-to-spaces", "0|1", "Tab to Spaces \"mod\" (chkTabSpaces)", &C::TabToSpaces},
        {"tab-spaces", "TEXT", "the modulus column, \" Sp\" (txtTabSpaces), as typed", nullptr,
         &C::TabSpaces},
        {"use-tags", "0|1", "Tag Returns \"Use Tags\" (chkUseTags)", &C::UseTags},
        {"tag", "TEXT",
         "a checked tag (lstTags); repeat for more, in the order given; "
         "replaces the built-in tags",
         nullptr, nullptr, ApplyTag, TagDefault},
        {"rewrap", "0|1", "\"ReWrap\" (chkReWrap)", &C::ReWrap},
        {"eol", "lf|crlf", "line ends of the output: LF or CR LF (ignored with --raw)", nullptr,
         nullptr, ApplyEol, EolDefault},
        {"output", "FILE", "write the result to FILE, replacing it atomically; also -o FILE",
         nullptr, nullptr, ApplyOutput},
        {"append", "FILE", "add the result to the end of FILE, creating it", nullptr, nullptr,
         ApplyAppend},
        {"settings", "FILE",
         "take every conversion option and the tag list from the window's settings "
         "($XDG_CONFIG_HOME/Linfuse/Linfuse.conf, by default ~/.config/Linfuse/Linfuse.conf), "
         "or from FILE, a file of the same form; ReWrap off; the conversion options typed here "
         "override them, wherever they stand",
         nullptr, nullptr, ApplySettingsFile, nullptr, ApplyOwnSettings},
    };
    return options;
}

struct FlagOption {
    std::string_view Name;
    std::string_view Meaning;
    bool CliOptions::*Flag;
};

constexpr FlagOption flagOptions[] = {
    {"raw", "bytes in, bytes out: one byte one character, only CR ends a line", &CliOptions::Raw},
    {"stats", "after a conversion, \"lines in: N, lines out: M\" on standard error",
     &CliOptions::Stats},
    {"help", "show this help", &CliOptions::Help},
    {"version", "show the version", &CliOptions::Version},
};

Reason ApplyValued(const ValuedOption& option, ParseState& state, std::string_view value) {
    ControlValues& controls = state.Options.Controls;
    if (option.Flag) {
        if (value != "0" && value != "1")
            return "--" + std::string(option.Name) + " takes 0 or 1, not " + Quoted(value);
        controls.*option.Flag = value == "1";
        return std::nullopt;
    }
    if (option.Text) {
        controls.*option.Text = ArgumentText(value);
        return std::nullopt;
    }
    return option.Apply(state, value);
}

Reason ApplyLongOption(ParseState& state, std::string_view argument) {
    const std::string_view body = argument.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    for (const FlagOption& flag : flagOptions) {
        if (name != flag.Name) continue;
        if (equals != std::string_view::npos) return "--" + std::string(name) + " takes no value";
        state.Options.*flag.Flag = true;
        return std::nullopt;
    }
    for (const ValuedOption& option : ValuedOptions()) {
        if (name != option.Name) continue;
        if (equals == std::string_view::npos && option.ApplyBare) return option.ApplyBare(state);
        if (equals == std::string_view::npos)
            return "--" + std::string(name) + " needs a value: --" + std::string(name) + "=" +
                   std::string(option.Placeholder);
        return ApplyValued(option, state, body.substr(equals + 1));
    }
    return "unknown option --" + std::string(name);
}

// The choices that only the whole command line can settle.
ParseResult Finish(ParseState& state, const std::vector<std::string_view>& files) {
    CliOptions& options = state.Options;
    if (files.size() > 1)
        return UsageError{"two FILEs given: " + Quoted(files[0]) + " and " + Quoted(files[1])};
    if (state.ReplacePath && state.AppendPath)
        return UsageError{"-o (--output) and --append cannot be used together"};
    if (!files.empty() && files[0] != "-") options.InputPath = std::string(files[0]);
    if (state.ReplacePath) {
        options.Output = OutputKind::Replace;
        options.OutputPath = *state.ReplacePath;
    } else if (state.AppendPath) {
        options.Output = OutputKind::Append;
        options.OutputPath = *state.AppendPath;
    }
    return std::move(options);
}

// Lines of at most 79 columns, indented by six, broken only at blanks that
// stand outside quotes, so that "----- Original" stays whole.
std::string Wrapped(std::string_view text) {
    constexpr std::size_t indent = 6;
    constexpr std::size_t width = 79;
    std::vector<std::string_view> words;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (text[i] == ' ' && !quoted) {
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    words.push_back(text.substr(start));
    std::string wrapped;
    std::string line(indent, ' ');
    for (std::string_view word : words) {
        if (line.size() > indent && line.size() + 1 + word.size() > width) {
            wrapped += line + "\n";
            line.assign(indent, ' ');
        }
        if (line.size() > indent) line += ' ';
        line += word;
    }
    return wrapped + line + "\n";
}

}  // namespace

ControlValues FreshControls() {
    ControlValues controls;
    controls.Tags = BuiltInTagList();
    return controls;
}

ParseResult ParseArguments(std::span<const std::string_view> args, ControlValues base) {
    ParseState state;
    state.Options.Controls = std::move(base);
    std::vector<std::string_view> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view argument = args[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-o") {
            if (i + 1 == args.size()) return UsageError{"-o needs a FILE: -o FILE"};
            if (Reason empty = EmptyPath("-o", args[++i])) return UsageError{*empty};
            state.ReplacePath = std::string(args[i]);
        } else if (!argument.starts_with("--")) {
            return UsageError{"unknown option " + std::string(argument)};
        } else if (Reason reason = ApplyLongOption(state, argument)) {
            return UsageError{*reason};
        }
    }
    return Finish(state, files);
}

std::string HelpText() {
    std::string text =
        "Usage: linfuse-cli [OPTIONS] [FILE]\n"
        "Repairs text whose lines were broken by another program, above all quoted or\n"
        "forwarded mail. Converts FILE (standard input when FILE is absent or \"-\") and\n"
        "writes exactly the result to standard output.\n"
        "\n"
        "Options are --name=VALUE, the value taken as typed after the \"=\"; a repeated\n"
        "option overrides the earlier one, except --tag, which adds. \"--\" ends the\n"
        "options. Each conversion option stands for a control of the window:\n";
    const ControlValues defaults;
    for (const ValuedOption& option : ValuedOptions()) {
        const std::string value = "=" + std::string(option.Placeholder);
        text += "  --" + std::string(option.Name) + (option.ApplyBare ? "[" + value + "]" : value) + "\n";
        std::string meaning(option.Meaning);
        if (option.Flag) meaning += std::string("; default ") + (defaults.*option.Flag ? "1" : "0");
        else if (option.Text) meaning += "; default " + Quoted(defaults.*option.Text);
        else if (option.Default) meaning += "; default " + option.Default();
        text += Wrapped(meaning);
    }
    for (const FlagOption& flag : flagOptions)
        text += "  --" + std::string(flag.Name) + "\n" + Wrapped(flag.Meaning);
    text +=
        "\n"
        "Without --raw, input that is valid UTF-8 is read as UTF-8 (a byte-order mark\n"
        "dropped), any other input as Windows-1252; LF, CR LF and CR all end a line.\n"
        "\n"
        "Exit status: 0 converted, 1 the conversion failed, 2 usage error,\n"
        "3 input or output failed, or the settings could not be read.\n";
    return text;
}

}  // namespace linfuse::cli

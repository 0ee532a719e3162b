#include "registration/registration_check.h"

#include <algorithm>

#include "registration/company_name_parts.h"
#include "registration/registration_tables.h"
#include "text/gbk.h"
#include "text/units.h"

namespace velandor {
namespace {

using registration::Division;
using registration::ProhibitedKind;
using registration::Tables;

using Findings = std::vector<RegistrationFinding>;

// The article numbers of the 企业名称登记管理规定 (2020).
constexpr int kCharacters = 5;
constexpr int kStructure = 6;
constexpr int kRegion = 7;
constexpr int kTradeName = 8;
constexpr int kIndustry = 9;
constexpr int kForm = 10;
constexpr int kProhibited = 11;
constexpr int kNational = 12;
constexpr int kBranch = 13;

void Add(Findings& findings, bool refuses, int article, NamePart part, std::string_view rule,
         std::string explanation) {
    findings.push_back({refuses, article, part, Gbk(rule), std::move(explanation)});
}

// "“" + word + "”" in GBK, to quote the words of the name in an explanation.
std::string Quoted(std::string_view gbk) {
    return Gbk("“") + std::string(gbk) + Gbk("”");
}

bool IsGbkHanzi(std::string_view c) {
    if (c.size() != 2) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(c[0]);
    const auto trail = static_cast<unsigned char>(c[1]);
    const bool gb2312 = lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
    const bool gbk3 = lead >= 0x81 && lead <= 0xA0 && trail >= 0x40 && trail <= 0xFE;
    const bool gbk4 = lead >= 0xAA && lead <= 0xFE && trail >= 0x40 && trail <= 0xA0;
    return gb2312 || gbk3 || gbk4;
}

bool IsGb2312Hanzi(std::string_view c) {
    return c.size() == 2 && static_cast<unsigned char>(c[0]) >= 0xB0 &&
           static_cast<unsigned char>(c[0]) <= 0xF7 && static_cast<unsigned char>(c[1]) >= 0xA1;
}

bool IsBracket(std::string_view c) {
    static const std::string open = Gbk("（");
    static const std::string close = Gbk("）");
    return c == "(" || c == ")" || c == open || c == close;
}

// §5: standard Chinese characters only. Letters, digits and symbols are refused; a character
// outside GB2312 may be a traditional or variant form, which the office may refuse.
void CheckCharacters(std::string_view text, NamePart part, Findings& findings) {
    std::string letters;
    std::string symbols;
    std::string rare;
    for (const std::string_view c : GbkCharacters(text)) {
        const auto b = static_cast<unsigned char>(c[0]);
        if (c.size() == 1 && ((b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z'))) {
            letters += c;
        } else if (IsBracket(c) || IsGb2312Hanzi(c)) {
            continue;
        } else if (IsGbkHanzi(c)) {
            rare += c;
        } else {
            symbols += c;
        }
    }
    if (!letters.empty()) {
        Add(findings, true, kCharacters, part, "规范汉字",
            Gbk("名称只能用规范汉字，不能有字母或数字：") + Quoted(letters));
    }
    if (!symbols.empty()) {
        Add(findings, true, kCharacters, part, "规范汉字",
            Gbk("名称只能用规范汉字，不能有符号或空格：") + Quoted(symbols));
    }
    if (!rare.empty()) {
        Add(findings, false, kCharacters, part, "规范汉字",
            Quoted(rare) + Gbk("不是常用简化字，可能是繁体字或异体字，登记时可能不被接受"));
    }
}

// §7: the region is a county-level or higher division; a city district only after its city, a
// zone only after a division.
void CheckRegion(const RegionSplit& region, Findings& findings) {
    const registration::RegistrationTables& tables = Tables();
    const std::vector<Division>* before = nullptr;
    for (const std::string_view piece : region.pieces) {
        const std::vector<Division>& here = *tables.DivisionsNamed(piece);
        const bool stands_alone =
            std::any_of(here.begin(), here.end(), [](const Division& d) { return d.level != 3; });
        const bool after_its_city =
            before != nullptr && std::any_of(here.begin(), here.end(), [&](const Division& d) {
                return std::any_of(before->begin(), before->end(),
                                   [&](const Division& up) { return up.code == d.owner; });
            });
        if (!stands_alone && !after_its_city) {
            Add(findings, true, kRegion, NamePart::Region, "行政区划",
                Gbk("市辖区") + Quoted(piece) + Gbk("须与所属的市连用，例如写作“某市") +
                    std::string(piece) + Gbk("”"));
        }
        before = &here;
    }
}

void CheckZoneAlone(std::string_view zone, Findings& findings) {
    if (!zone.empty()) {
        Add(findings, true, kRegion, NamePart::Region, "行政区划",
            Quoted(zone) + Gbk("这类开发区、园区名称不能单独使用，须放在行政区划名称之后"));
    }
}

void CheckNoRegion(Findings& findings) {
    Add(findings, false, kStructure, NamePart::Region, "名称结构",
        Gbk("名称中没有行政区划；只有跨省、自治区、直辖市经营的企业才可以不含行政区划"));
}

// The region prefix typed by the user: every part of it must be a division (or a zone after one).
void CheckPrefix(std::string_view prefix, Findings& findings) {
    if (prefix.empty()) {
        CheckNoRegion(findings);
        return;
    }
    CheckCharacters(prefix, NamePart::Region, findings);
    const RegionSplit region = SplitRegion(prefix, false);
    if (region.length != prefix.size()) {
        if (Tables().foreign.Contains(prefix)) {
            Add(findings, true, kProhibited, NamePart::Region, "外国国家（地区）名称",
                Quoted(prefix) + Gbk("是外国国家（地区）或国际组织的名称，不能用在名称中"));
        }
        Add(findings, true, kRegion, NamePart::Region, "行政区划",
            Quoted(prefix) + Gbk("不是县级以上行政区划的名称"));
        return;
    }
    CheckRegion(region, findings);
}

void CheckForm(const FormSplit& form, Findings& findings) {
    if (form.form.empty()) {
        Add(findings, true, kForm, NamePart::Form, "组织形式",
            Gbk("名称末尾缺少组织形式，例如“有限公司”或“股份有限公司”"));
    } else if (form.branch && form.branch_parent.empty()) {
        Add(findings, true, kBranch, NamePart::Form, "分支机构",
            Quoted(form.form) + Gbk("之前须是所从属企业的完整名称"));
    }
}

// §9: a known industry expression, or none (allowed only for companies working across trades).
void CheckIndustry(std::string_view industry, std::string_view unknown_rest, Findings& findings) {
    if (!unknown_rest.empty()) {
        Add(findings, false, kIndustry, NamePart::Industry, "行业表述",
            Quoted(unknown_rest) + Gbk("不是常见的行业表述，请对照国民经济行业分类核对"));
    } else if (industry.empty()) {
        Add(findings, false, kStructure, NamePart::Industry, "名称结构",
            Gbk("名称中没有行业或经营特点；只有跨行业综合经营的企业才可以不写"));
    }
}

void AddProhibited(ProhibitedKind kind, std::string_view word, NamePart part, Findings& findings) {
    switch (kind) {
        case ProhibitedKind::PartyStateMilitary:
            Add(findings, true, kProhibited, part, "党政军机关名称",
                Quoted(word) + Gbk("是政党、党政军机关或群团组织的名称、简称或称谓"));
            break;
        case ProhibitedKind::Indecent:
            Add(findings, true, kProhibited, part, "不良内容",
                Quoted(word) + Gbk("带有淫秽、赌博、迷信、恐怖或暴力的内容"));
            break;
        case ProhibitedKind::Discriminatory:
            Add(findings, true, kProhibited, part, "歧视内容",
                Quoted(word) + Gbk("带有民族、种族、宗教或性别歧视的内容"));
            break;
        case ProhibitedKind::PublicOrder:
            Add(findings, true, kProhibited, part, "公序良俗",
                Quoted(word) + Gbk("有违公序良俗或可能带来不良影响"));
            break;
        case ProhibitedKind::Misleading:
            Add(findings, true, kProhibited, part, "误导公众",
                Quoted(word) + Gbk("是夸大或可能使公众误解的用语"));
            break;
    }
}

void AddNational(std::string_view word, NamePart part, bool at_name_start, Findings& findings) {
    if (part == NamePart::Industry) {
        Add(findings, false, kNational, part, "国家字样",
            Quoted(word) + Gbk("在名称中间只能作行业的限定语，例如“中国画”“中华文化”"));
    } else if (at_name_start) {
        Add(findings, true, kNational, part, "国家字样",
            Gbk("名称冠以") + Quoted(word) + Gbk("须经国务院批准"));
    } else {
        Add(findings, true, kNational, part, "国家字样",
            Quoted(word) + Gbk("不能作字号，在名称中间只能作行业的限定语"));
    }
}

// The words of §11 and §12 inside `text` (a trade name or an industry expression), whose
// character starts are `starts`; in a trade name also the names of foreign countries inside it.
void ScanWords(std::string_view text, const std::vector<std::size_t>& starts, NamePart part,
               bool at_name_start, Findings& findings) {
    const registration::RegistrationTables& tables = Tables();
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        for (std::size_t j = i + 1; j < starts.size(); ++j) {
            const std::size_t length = starts[j] - starts[i];
            if (length > tables.longest_scanned) {
                break;
            }
            const std::string_view word = text.substr(starts[i], length);
            const std::uint32_t flags = tables.FlagsOf(word);
            if (flags == 0) {
                continue;
            }
            if ((flags & registration::kProhibitedBits) != 0) {
                AddProhibited(
                    static_cast<ProhibitedKind>((flags & registration::kProhibitedBits) - 1), word,
                    part, findings);
            }
            if ((flags & registration::kNationalWord) != 0) {
                AddNational(word, part, at_name_start && i == 0, findings);
            }
            if ((flags & registration::kForeignWord) != 0 && part == NamePart::TradeName &&
                j - i >= 2 && length < text.size()) {
                Add(findings, false, kProhibited, part, "外国国家（地区）名称",
                    Gbk("字号含外国国家（地区）名称") + Quoted(word) +
                        Gbk("；只有字号整体另有含义时才可能被接受"));
            }
        }
    }
}

// §8 and the trade-name parts of §11: the trade name itself.
void CheckTradeName(std::string_view trade, bool at_name_start, Findings& findings) {
    const registration::RegistrationTables& tables = Tables();
    // Reused from row to row: the check of a generation run allocates nothing for it.
    thread_local std::vector<std::size_t> starts;
    starts = CharacterStarts(trade);
    const std::size_t characters = starts.size() - 1;
    if (characters < 2) {
        Add(findings, true, kTradeName, NamePart::TradeName, "字号",
            trade.empty() ? Gbk("名称中没有字号")
                          : Gbk("字号") + Quoted(trade) + Gbk("只有一个字，至少要两个字"));
        return;
    }
    ScanWords(trade, starts, NamePart::TradeName, at_name_start, findings);
    const std::uint32_t flags = tables.FlagsOf(trade);
    if ((flags & registration::kForeignWord) != 0) {
        Add(findings, true, kProhibited, NamePart::TradeName, "外国国家（地区）名称",
            Gbk("字号") + Quoted(trade) + Gbk("是外国国家（地区）或国际组织的名称或通用简称"));
    }
    if ((flags & registration::kDivisionWord) != 0) {
        const bool other_meaning = (flags & registration::kOtherMeaningWord) != 0;
        Add(findings, !other_meaning, kTradeName, NamePart::TradeName, "字号",
            Gbk("字号") + Quoted(trade) + Gbk("是县级以上行政区划的名称") +
                (other_meaning ? Gbk("，只有另有含义时才能作字号") : Gbk("，不能作字号")));
    } else if ((flags & registration::kTownWord) != 0) {
        Add(findings, false, kTradeName, NamePart::TradeName, "字号",
            Gbk("字号") + Quoted(trade) + Gbk("也是乡镇的地名，登记机关可能要求说明"));
    }
    if ((flags & registration::kIndustryWord) != 0) {
        Add(findings, true, kTradeName, NamePart::TradeName, "字号",
            Gbk("字号") + Quoted(trade) + Gbk("是行业或经营特点的用语，不能作字号"));
    }
    if ((flags & registration::kBrandWord) != 0) {
        Add(findings, false, kProhibited, NamePart::TradeName, "知名字号",
            Gbk("字号") + Quoted(trade) +
                Gbk("与知名品牌或企业相同，可能被认为误导公众或侵犯他人权益"));
    }
    if (characters == 3 && tables.surnames.contains(trade.substr(0, starts[1]))) {
        Add(findings, false, kTradeName, NamePart::TradeName, "字号",
            Gbk("字号") + Quoted(trade) + Gbk("读起来像人名；用他人的姓名作字号须经本人同意"));
    }
}

RegistrationVerdict VerdictOf(const Findings& findings) {
    if (std::any_of(findings.begin(), findings.end(),
                    [](const RegistrationFinding& f) { return f.refuses; })) {
        return RegistrationVerdict::Refused;
    }
    return findings.empty() ? RegistrationVerdict::Pass : RegistrationVerdict::Notice;
}

// What the suffix of a run holds: the industry expression and the form.
struct SuffixParts {
    FormSplit form;
    std::string_view industry;      // the known expressions before the form
    std::string_view unknown_rest;  // the part before the form that is no known expression
};

// The industry expression without a national word qualifying it: 中华文化 → 文化.
std::string_view WithoutQualifier(std::string_view industry) {
    const registration::WordList& national = Tables().national;
    for (const std::string_view c : {industry.substr(0, 4), industry.substr(0, 6)}) {
        if (national.Contains(c)) {
            return industry.substr(c.size());
        }
    }
    return industry;
}

SuffixParts SplitSuffix(std::string_view suffix) {
    SuffixParts parts;
    parts.form = SplitForm(suffix);
    const std::string_view before = parts.form.rest;
    if (before.empty() || IsIndustryOnly(before) || IsIndustryOnly(WithoutQualifier(before))) {
        parts.industry = before;
    } else {
        parts.unknown_rest = before;
    }
    return parts;
}

void CheckSuffix(std::string_view suffix, Findings& findings) {
    const SuffixParts parts = SplitSuffix(suffix);
    CheckCharacters(suffix, NamePart::Industry, findings);
    CheckForm(parts.form, findings);
    CheckIndustry(parts.industry, parts.unknown_rest, findings);
    ScanWords(parts.form.rest, CharacterStarts(parts.form.rest), NamePart::Industry, false,
              findings);
}

}  // namespace

struct RegistrationRunCheck::Prepared {
    bool empty_prefix = false;
    Findings affix_findings;
};

RegistrationRunCheck::RegistrationRunCheck(std::string_view prefix, std::string_view suffix)
    : prepared_(std::make_unique<Prepared>()) {
    prepared_->empty_prefix = prefix.empty();
    CheckPrefix(prefix, prepared_->affix_findings);
    CheckSuffix(suffix, prepared_->affix_findings);
}

RegistrationRunCheck::~RegistrationRunCheck() = default;
RegistrationRunCheck::RegistrationRunCheck(RegistrationRunCheck&&) noexcept = default;
RegistrationRunCheck& RegistrationRunCheck::operator=(RegistrationRunCheck&&) noexcept = default;

const std::vector<RegistrationFinding>& RegistrationRunCheck::AffixFindings() const {
    return prepared_->affix_findings;
}

RegistrationResult RegistrationRunCheck::Check(std::string_view body) const {
    RegistrationResult result;
    result.findings = prepared_->affix_findings;
    CheckCharacters(body, NamePart::TradeName, result.findings);
    CheckTradeName(body, prepared_->empty_prefix, result.findings);
    result.verdict = VerdictOf(result.findings);
    return result;
}

RegistrationResult CheckRegistration(std::string_view full_name, const KnownNameParts& parts) {
    const bool parts_known =
        !parts.body.empty() &&
        parts.prefix.size() + parts.body.size() + parts.suffix.size() == full_name.size() &&
        full_name.starts_with(parts.prefix) &&
        full_name.substr(parts.prefix.size()).starts_with(parts.body) &&
        full_name.ends_with(parts.suffix);
    if (parts_known) {
        return RegistrationRunCheck(parts.prefix, parts.suffix).Check(parts.body);
    }
    RegistrationResult result;
    Findings& findings = result.findings;
    const CompanyNameParts name = ParseCompanyName(full_name);
    const bool has_region = !name.region.pieces.empty();
    CheckCharacters(full_name, NamePart::Whole, findings);
    if (has_region) {
        CheckRegion(name.region, findings);
    } else {
        CheckZoneAlone(name.zone_without_region, findings);
        CheckNoRegion(findings);
    }
    if (!name.bracket_note.empty()) {
        if (Tables().national.Contains(name.bracket_note)) {
            Add(findings, false, kNational, NamePart::Whole, "国家字样",
                Gbk("只有使用外国投资者字号的外商投资企业才可以在名称中间使用“（") +
                    std::string(name.bracket_note) + Gbk("）”"));
        }
    }
    CheckTradeName(name.trade_name, !has_region || name.region_in_brackets, findings);
    CheckIndustry(name.industry, {}, findings);
    ScanWords(name.industry, CharacterStarts(name.industry), NamePart::Industry, false, findings);
    CheckForm(name.form, findings);
    result.verdict = VerdictOf(findings);
    return result;
}

std::string_view VerdictText(RegistrationVerdict verdict) {
    static const std::string pass = Gbk("通过");
    static const std::string notice = Gbk("提示");
    static const std::string refused = Gbk("不通过");
    switch (verdict) {
        case RegistrationVerdict::Pass:
            return pass;
        case RegistrationVerdict::Notice:
            return notice;
        case RegistrationVerdict::Refused:
            return refused;
    }
    return pass;
}

std::string_view NamePartText(NamePart part) {
    static const std::string texts[] = {Gbk("名称"), Gbk("行政区划"), Gbk("字号"), Gbk("行业"),
                                        Gbk("组织形式")};
    return texts[static_cast<int>(part)];
}

std::string FindingLine(const RegistrationFinding& finding) {
    return Gbk("§") + std::to_string(finding.article) + " " + finding.explanation;
}

}  // namespace velandor

#include "row_output.h"

#include <cstdio>
#include <iostream>

#include "registration/registration_check.h"
#include "text/gbk.h"

namespace velandor::cli {

void AppendJsonString(std::string& out, std::string_view gbk) {
    out += '"';
    for (const char c : GbkToUtf8(gbk)) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void RowPrinter::Print(std::span<const CandidateName> rows, std::span<const Recommendation> ranks) {
    std::string out;
    out.reserve(rows.size() * 128);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CandidateName& row = rows[i];
        const Recommendation* rank = i < ranks.size() ? &ranks[i] : nullptr;
        if (checking_.registrable_only && row.verdict == RegistrationVerdict::Refused) {
            continue;
        }
        const std::string_view verdict =
            checking_.verdict_column ? VerdictText(row.verdict) : std::string_view();
        if (json_) {
            out += any_ ? ",\n  {" : "[\n  {";
            out += "\"编号\": " + std::to_string(row.number) + ", \"公司名\": ";
            AppendJsonString(out, row.full_name);
            out += ", \"简体笔画\": " + std::to_string(row.simplified_strokes) + ", \"繁体字\": ";
            AppendJsonString(out, row.traditional_name);
            out += ", \"康熙笔画\": " + std::to_string(row.kangxi_strokes) + ", \"五行属性\": ";
            AppendJsonString(out, row.elements);
            out += ", \"评分\": " + std::to_string(row.score) + ", \"主体\": ";
            AppendJsonString(out, row.body);
            if (!verdict.empty()) {
                out += ", \"登记检查\": ";
                AppendJsonString(out, verdict);
            }
            if (rank) {
                out += ", \"推荐度\": " + std::to_string(rank->score) + ", \"推荐理由\": [";
                const std::vector<std::string> lines = RecommendationLines(*rank);
                for (std::size_t r = 0; r < lines.size(); ++r) {
                    out += r ? ", " : "";
                    AppendJsonString(out, lines[r]);
                }
                out += ']';
                if (!rank->meaning.empty()) {
                    out += ", \"寓意\": ";
                    AppendJsonString(out, rank->meaning);
                }
                if (!rank->source.empty()) {
                    out += ", \"出处\": ";
                    AppendJsonString(out, rank->source);
                }
            }
            out += '}';
        } else {
            std::string line = std::to_string(row.number) + '\t' + row.full_name + '\t' +
                               std::to_string(row.simplified_strokes) + '\t' +
                               row.traditional_name + '\t' + std::to_string(row.kangxi_strokes) +
                               '\t' + row.elements + '\t' + std::to_string(row.score) + '\t' +
                               row.body;
            if (!verdict.empty()) {
                line += '\t';
                line += verdict;
            }
            if (rank) {
                line += '\t' + std::to_string(rank->score);
            }
            line += '\n';
            out += GbkToUtf8(line);
        }
        any_ = true;
    }
    std::cout << out;
}

void RowPrinter::Finish() {
    if (json_) {
        std::cout << (any_ ? "\n]\n" : "[]\n");
    }
    std::cout.flush();
}

}  // namespace velandor::cli

// The company-name registry at full size: a million synthetic names (each ends with （合成）) are
// imported into a temporary database, then searched with keys cut out of them.
//
//   velandor-registry-bench [NAMES]      (default 1000000)
//
// Targets: the import of a million names in at most 30 s; searches with keys of 2 to 10
// characters in at most 20 ms at the 99th percentile (one thread). One-character keys, the
// incremental import and two concurrent threads are reported without a target.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "registry/name_registry.h"

namespace {

using Clock = std::chrono::steady_clock;
using velandor::server::NameRegistry;

constexpr double kImportTargetSeconds = 30;
constexpr double kSearchTargetMs = 20;
constexpr int kSearches = 2000;
constexpr std::string_view kSyntheticMark = "（合成）";

// splitmix64: the same sequence on every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }

  private:
    std::uint64_t state_;
};

std::vector<std::string> Characters(std::string_view utf8) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) {
            ++n;
        }
        characters.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return characters;
}

// Synthetic names: region (or none), a body of 2 to 4 characters, an industry (or none), a form,
// and the mark （合成）.
class NameMaker {
  public:
    explicit NameMaker(std::uint64_t seed) : random_(seed) {}

    std::string Next() {
        std::string name;
        if (random_.Below(5) != 0) {
            name += random_.Pick(regions_);
        }
        const std::size_t body = 2 + random_.Below(3);
        for (std::size_t i = 0; i < body; ++i) {
            name += random_.Pick(body_characters_);
        }
        name += random_.Pick(industries_);
        name += random_.Pick(forms_);
        name += kSyntheticMark;
        return name;
    }

  private:
    Random random_;
    std::vector<std::string> regions_ = {
        "江苏省苏州市",   "苏州",   "苏州市吴中区", "北京",         "北京市海淀区", "上海",
        "上海市浦东新区", "天津",   "重庆市",       "广东省深圳市", "深圳",         "广州市",
        "浙江杭州",       "杭州市", "宁波",         "南京市",       "无锡",         "成都市",
        "武汉",           "长沙市", "西安",         "内蒙古",       "广西",         "新疆",
        "山东省青岛市",   "青岛",   "济南市",       "郑州",         "合肥市",       "福建省厦门市",
        "厦门",           "昆明市", "贵阳",         "哈尔滨市",     "沈阳",         "大连市",
        "河北石家庄",     "太原市", "兰州",         "海南海口"};
    std::vector<std::string> body_characters_ = Characters(
        "安邦宝博达大德鼎东方飞丰锋福富刚光广国海瀚豪浩和恒弘宏鸿华辉汇佳嘉建健江杰金锦晶京精"
        "景久骏凯康科坤蓝朗乐力立联良林霖隆龙伦茂美敏铭明南诺鹏平普齐祺启千强庆秋泉仁荣瑞润"
        "森山善尚晟圣盛胜实世仕顺硕思泰腾天通同威伟文翔祥向欣新鑫信星兴旭轩雅亚阳耀业一亿益"
        "逸银英盈永友宇玉元源远越云泽展振正之志智中众洲卓紫尊");
    std::vector<std::string> industries_ = {
        "科技", "软件", "贸易",     "网络科技", "信息技术", "商贸",     "实业",
        "投资", "咨询", "文化传媒", "广告",     "建筑工程", "装饰工程", "物流",
        "餐饮", "服饰", "食品",     "电子",     "机械设备", "化工",     "医药",
        "教育", "环保", "新能源",   "汽车服务", "",         "",         ""};
    std::vector<std::string> forms_ = {"有限公司", "有限公司",     "有限公司",     "有限公司",
                                       "有限公司", "股份有限公司", "有限责任公司", "集团有限公司",
                                       "工作室",   "商行",         "店",           "厂"};
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1));
    return values[index];
}

// `count` keys of `length` characters cut at random from the names (without their mark).
std::vector<std::string> KeysFrom(const std::vector<std::string>& names, std::size_t length,
                                  int count, std::uint64_t seed) {
    Random random(seed);
    std::vector<std::string> keys;
    while (static_cast<int>(keys.size()) < count) {
        std::string_view name = random.Pick(names);
        name.remove_suffix(kSyntheticMark.size());
        const std::vector<std::string> characters = Characters(name);
        if (characters.size() < length) {
            continue;
        }
        const std::size_t start = random.Below(characters.size() - length + 1);
        std::string key;
        for (std::size_t i = start; i < start + length; ++i) {
            key += characters[i];
        }
        keys.push_back(key);
    }
    return keys;
}

// The CPU time of the calling thread: unlike the wall time, untouched by other processes that
// share the two cores.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timings {
    std::vector<double> ms;      // wall time
    std::vector<double> cpu_ms;  // CPU time of the searching thread
    double results = 0;
};

Timings TimeSearches(const NameRegistry& registry, const std::vector<std::string>& keys) {
    Timings timings;
    for (const std::string& key : keys) {
        const auto start = Clock::now();
        const double cpu_start = ThreadCpuMs();
        const std::size_t found = registry.Search(key).size();
        timings.cpu_ms.push_back(ThreadCpuMs() - cpu_start);
        timings.ms.push_back(Seconds(Clock::now() - start) * 1000);
        timings.results += static_cast<double>(found);
    }
    timings.results /= static_cast<double>(keys.size());
    return timings;
}

void Report(const char* what, const Timings& t, bool has_target) {
    const double p99 = Percentile(t.ms, 99);
    std::printf("%-29s p50 %6.3f  p99 %6.3f  max %6.3f ms;  CPU p99 %6.3f ms;  %3.0f found%s\n",
                what, Percentile(t.ms, 50), p99, *std::max_element(t.ms.begin(), t.ms.end()),
                Percentile(t.cpu_ms, 99), t.results,
                has_target ? (p99 <= kSearchTargetMs ? "  ok" : "  OVER TARGET") : "");
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 1000000;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("velandor-registry-bench-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir);

    std::vector<std::string> names;
    names.reserve(count);
    NameMaker maker(20240601);
    {
        std::ofstream file(dir / "names.txt", std::ios::binary);
        for (std::size_t i = 0; i < count; ++i) {
            names.push_back(maker.Next());
            file << names.back() << '\n';
        }
    }
    std::printf("%zu synthetic names, e.g. %s, %s\n", count, names[0].c_str(), names[1].c_str());

    int status = 0;
    {
        NameRegistry registry(dir / "names.db");
        if (!registry.Error().empty()) {
            std::fprintf(stderr, "%s\n", registry.Error().c_str());
            return 1;
        }
        auto start = Clock::now();
        const NameRegistry::ImportResult imported = registry.Import(dir / "names.txt");
        const double import_seconds = Seconds(Clock::now() - start);
        if (!imported.error.empty()) {
            std::fprintf(stderr, "%s\n", imported.error.c_str());
            return 1;
        }
        std::printf(
            "import: %.2f s (target %.0f s)%s; read %zu, added %zu, duplicates %zu; "
            "database %.0f MB\n",
            import_seconds, kImportTargetSeconds,
            import_seconds <= kImportTargetSeconds ? "  ok" : "  OVER TARGET", imported.read,
            imported.added, imported.duplicates,
            static_cast<double>(std::filesystem::file_size(dir / "names.db")) / 1e6);
        if (import_seconds > kImportTargetSeconds) {
            status = 1;
        }

        TimeSearches(registry, KeysFrom(names, 2, 100, 1));  // opens a connection, warms up
        for (const std::size_t length : {1, 2, 3, 5, 10}) {
            const Timings t = TimeSearches(registry, KeysFrom(names, length, kSearches, length));
            const std::string what =
                std::to_string(kSearches) + " searches, " + std::to_string(length) + "-char keys";
            Report(what.c_str(), t, length >= 2);
            if (length >= 2 && Percentile(t.ms, 99) > kSearchTargetMs) {
                status = 1;
            }
        }

        // Two threads at once, as the server's workers would search.
        std::vector<Timings> per_thread(2);
        start = Clock::now();
        {
            std::vector<std::thread> threads;
            for (std::size_t i = 0; i < per_thread.size(); ++i) {
                threads.emplace_back([&, i] {
                    per_thread[i] = TimeSearches(registry, KeysFrom(names, 2, kSearches, 100 + i));
                });
            }
            for (std::thread& thread : threads) {
                thread.join();
            }
        }
        const double both_seconds = Seconds(Clock::now() - start);
        Timings both = per_thread[0];
        both.ms.insert(both.ms.end(), per_thread[1].ms.begin(), per_thread[1].ms.end());
        both.cpu_ms.insert(both.cpu_ms.end(), per_thread[1].cpu_ms.begin(),
                           per_thread[1].cpu_ms.end());
        both.results = (per_thread[0].results + per_thread[1].results) / 2;
        Report("2 threads x 2000, 2-char keys", both, false);
        std::printf("%-29s %.0f searches/s\n", "", 2.0 * kSearches / both_seconds);

        // A small import into the full registry.
        {
            NameMaker more(77);
            std::ofstream file(dir / "more.txt", std::ios::binary);
            for (int i = 0; i < 1000; ++i) {
                file << more.Next() << '\n';
            }
        }
        start = Clock::now();
        const NameRegistry::ImportResult more = registry.Import(dir / "more.txt");
        std::printf("import of 1000 more names: %.2f s; added %zu, duplicates %zu%s\n",
                    Seconds(Clock::now() - start), more.added, more.duplicates,
                    more.error.empty() ? "" : (" " + more.error).c_str());
        const Timings after = TimeSearches(registry, KeysFrom(names, 2, kSearches, 7));
        Report("after it, 2-char keys", after, true);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return status;
}

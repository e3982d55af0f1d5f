#pragma once

#include <QByteArray>
#include <gtest/gtest.h>
#include <vector>
#include <zip.h>

// ZIP archives made by libzip in memory, for the tests of the formats that are archives.
namespace palette_cases {

struct Member {
    const char* name;
    QByteArray data;
    bool stored = false;
};

// A ZIP archive of the members in order.
inline QByteArray zipOf(const std::vector<Member>& members) {
    zip_source_t* output = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(output);
    zip_t* archive = zip_open_from_source(output, ZIP_TRUNCATE, nullptr);
    for (const Member& member : members) {
        zip_source_t* source = zip_source_buffer(archive, member.data.data(), zip_uint64_t(member.data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, member.name, source, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), member.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    zip_stat_t stat;
    zip_source_stat(output, &stat);
    QByteArray bytes(qsizetype(stat.size), '\0');
    zip_source_open(output);
    zip_source_read(output, bytes.data(), stat.size);
    zip_source_close(output);
    zip_source_free(output);
    return bytes;
}

} // namespace palette_cases

/*
 * Opens an Access file through libmdb, sorts its catalogue into user tables, stored queries and
 * links, and later hands out table rows on request. The constructor does all the catalogue work:
 * the catalogue table is read first, then each user table is defined, then the parts of the stored
 * queries are collected. The nested reader owns the libmdb handle and numbers tables in the order
 * in which they are added, so the catalogue is 0 and the public positions are shifted by one.
 * Checks on the file's structure go through one method that throws the "damaged file" exception.
 */
#include "platform/data/access/access_file.h"

#include "kavina/dao_exception.h"
#include "platform/data/access/access_values.h"
#include "platform/values/scope.h"

#include <mdbtools.h>

#include <deque>

namespace kavina {

namespace {

using TableDefinition = std::unique_ptr<MdbTableDef, CsFreeWith<mdb_free_tabledef>>;

// A typed view of a GLib pointer array, without a copy. The items stay libmdb's, so the span must
// not outlive the table definition. A null array gives an empty span.
template <typename T>
std::span<T*> Items(const GPtrArray* array) {
    return array ? std::span(reinterpret_cast<T**>(array->pdata), array->len) : std::span<T*>();
}

// Gives the key columns in key order. Key numbers count from 1, so number 3 names columns[2], and
// a number outside the table's columns is passed over. An empty result tells AddTable to leave the
// index out.
std::vector<CString> IndexColumns(const MdbIndex& index, const AccessTable& table) {
    constexpr int kForeignKey = 2; // Only refers to another index.
    std::vector<CString> names;
    // The count is checked before the span below is made, because key_col_num has room for
    // MDB_MAX_IDX_COLS numbers only.
    if (index.index_type == kForeignKey || index.num_keys > MDB_MAX_IDX_COLS)
        return names;
    for (const short number : std::span(index.key_col_num, index.num_keys)) {
        if (number >= 1 && number <= std::ssize(table.columns))
            names.push_back(table.columns[number - 1].name);
    }
    return names;
}

} // namespace

class CsAccessFile::Reader {
public:
    Reader(const std::filesystem::path& nativePath, CString path)
        : m_path(std::move(path)), m_mdb(mdb_open(nativePath.c_str(), MDB_NOFLAGS)) {
        std::error_code error;
        m_fileBytes = std::filesystem::file_size(nativePath, error);
        // The handle is tested first, since the page size is read through it. A file must consist
        // of whole pages: with pages of 4096 bytes, 10000 bytes leave 1808 over and the file is
        // refused.
        Require(m_mdb && !error && m_fileBytes % m_mdb->fmt->pg_size == 0);
    }

    /// Its position among the tables is the number that ReadRows takes.
    AccessTable AddTable(const std::string& name, std::int64_t id) {
        // The page of the table's definition is the low 24 bits of the catalogue id: 0x01000005
        // gives page 5.
        constexpr std::int64_t kPageMask = 0x00FFFFFF;
        MdbCatalogEntry& entry = m_entries.emplace_back();
        entry.mdb = m_mdb.get();
        entry.object_type = MDB_TABLE;
        entry.table_pg = id & kPageMask;
        // copy writes no terminating zero. The entry was value-initialised by emplace_back, so the
        // zeros already there end the name.
        name.copy(entry.object_name, MDB_MAX_OBJ_NAME);

        TableDefinition definition(mdb_read_table(&entry));
        // The upper limit matters to ReadRow, which cracks each row into m_fields, an array of
        // MDB_MAX_COLS elements.
        Require(definition && mdb_read_columns(definition.get()) && definition->num_cols > 0 &&
                definition->num_cols <= MDB_MAX_COLS);
        AccessTable table{CString::FromUtf8(entry.object_name)};
        for (const MdbColumn* column : Items<MdbColumn>(definition->columns))
            table.columns.push_back({CString::FromUtf8(column->name), SqliteTypeOf(*column)});
        mdb_read_indices(definition.get());
        for (const MdbIndex* index : Items<MdbIndex>(definition->indices)) {
            if (std::vector<CString> names = IndexColumns(*index, table); !names.empty())
                table.indexes.push_back(std::move(names));
        }
        // Stored last, so that only a fully read table takes a number.
        m_definitions.push_back(std::move(definition));
        return table;
    }

    /// Walks the pages itself, because libmdb's own loop passes over a page or row that it cannot read.
    void ReadRows(std::size_t number, const std::function<void(std::span<const AccessValue>)>& takeRow) {
        MdbTableDef& table = *m_definitions[number];
        MdbHandle* mdb = m_mdb.get();
        Require(table.usage_map != nullptr);
        // One buffer serves all rows, so takeRow must copy whatever it keeps. It must not start
        // another read on this reader either, because the current page sits in the handle's single
        // page buffer.
        std::vector<AccessValue> values(table.num_cols);
        // The search continues after the given page, and 0 means that no page is left. A negative
        // answer enters the loop and is refused there.
        for (int page = 0; (page = mdb_map_find_next(mdb, table.usage_map, table.map_sz, page)) != 0;) {
            Require(page > 0 && mdb_read_pg(mdb, page) == mdb->fmt->pg_size);
            constexpr int kOwnerOffset = 4;
            // A page from the usage map counts only if it is a data page whose owner is this
            // table's definition page.
            if (mdb->pg_buf[0] != MDB_PAGE_DATA ||
                std::cmp_not_equal(mdb_get_int32(mdb->pg_buf, kOwnerOffset), table.entry->table_pg))
                continue;
            const int rowCount = mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset);
            for (int row = 0; row < rowCount; ++row) {
                if (ReadRow(table, row, values))
                    takeRow(values);
            }
        }
    }

    void Require(bool sound) const {
        if (!sound)
            throw CsDaoException(DaoError::MalformedFile, u8"Databáze '" + m_path + u8"' je poškozená.");
    }

private:
    /// False for a deleted row.
    bool ReadRow(MdbTableDef& table, int row, std::vector<AccessValue>& values) {
        constexpr int kDeleted = 0x4000;
        constexpr int kOffsetMask = 0x1FFF;
        int start = 0;
        std::size_t size = 0;
        // `start` carries flags above the row's offset. With 0x4F80 the deleted bit is set and the
        // row is skipped; 0x0F80 is a live row at offset 0xF80.
        Require(mdb_find_row(m_mdb.get(), row, &start, &size) == 0);
        if (size == 0 || (start & kDeleted) != 0)
            return false;
        Require(mdb_crack_row(&table, start & kOffsetMask, size, m_fields.data()) >= 0);
        const auto columns = Items<MdbColumn>(table.columns);
        for (std::size_t index = 0; index < values.size(); ++index) {
            std::optional<AccessValue> value =
                ReadAccessValue(*m_mdb, *columns[index], m_fields[index], m_fileBytes);
            // A value that cannot be decoded condemns the file. Storing Null instead would hide
            // the loss from the reader of the mirror.
            Require(value.has_value());
            values[index] = std::move(*value);
        }
        return true;
    }

    CString m_path;
    // Members are destroyed in reverse order, so the definitions go before the entries and the
    // handle that they use. Keep this order.
    std::unique_ptr<MdbHandle, CsFreeWith<mdb_close>> m_mdb;
    std::uintmax_t m_fileBytes = 0;
    // A deque leaves its elements in place as it grows at the end; a vector would move them and
    // break those pointers.
    std::deque<MdbCatalogEntry> m_entries; ///< The definitions point at them.
    std::vector<TableDefinition> m_definitions;
    std::array<MdbField, MDB_MAX_COLS> m_fields{};
};

CsAccessFile::CsAccessFile(const std::filesystem::path& nativePath, const CString& path)
    : m_reader(std::make_unique<Reader>(nativePath, path)) {
    constexpr std::int64_t kSystemFlags = 0x80000002;
    constexpr std::int64_t kOdbcLink = 4;
    // From a query's catalogue id to its position in m_queries, so that ReadQueries can give each
    // part to its query.
    std::map<std::int64_t, std::size_t> queryById;
    std::optional<std::int64_t> queriesId;
    for (const CatalogueRow& object : ReadCatalogue()) {
        if (object.type == MDB_TABLE && (object.flags & kSystemFlags) == 0) {
            m_tables.push_back(m_reader->AddTable(object.name, object.id));
        } else if (object.type == MDB_TABLE && object.name == "MSysQueries") {
            queriesId = object.id;
        } else if (object.type == MDB_QUERY) {
            queryById.emplace(object.id, m_queries.size());
            m_queries.push_back({CString::FromUtf8(object.name), {}});
        } else if (object.type == MDB_LINKED_TABLE || object.type == kOdbcLink) {
            m_links.push_back({CString::FromUtf8(object.name), CString::FromUtf8(object.database),
                               CString::FromUtf8(object.foreignName), object.type == kOdbcLink});
        }
    }
    // Done after the loop, because the number of MSysQueries in the reader follows from the final
    // count of user tables. With three of them, the catalogue is 0, they are 1 to 3, and
    // MSysQueries is 4.
    if (queriesId && !m_queries.empty())
        ReadQueries(*queriesId, queryById);
}

void CsAccessFile::ReadQueries(std::int64_t id, const std::map<std::int64_t, std::size_t>& queryById) {
    const AccessTable table = m_reader->AddTable("MSysQueries", id);
    // The reader's first table is the catalogue.
    const std::size_t number = m_tables.size() + 1;
    // Columns are found by name once, before the rows are read. A missing one means a damaged
    // file.
    const auto column = [&](const CString& name) {
        const auto found = std::ranges::find(table.columns, name, &AccessColumn::name);
        m_reader->Require(found != table.columns.end());
        return static_cast<std::size_t>(found - table.columns.begin());
    };
    const std::size_t object = column("ObjectId");
    const std::size_t attribute = column("Attribute");
    const std::size_t flag = column("Flag");
    const std::size_t name1 = column("Name1");
    const std::size_t name2 = column("Name2");
    const std::size_t expression = column("Expression");
    m_reader->ReadRows(number, [&](std::span<const AccessValue> values) {
        // A Null or a value of another type reads as 0 here, and as an empty text below.
        const auto integer = [&](std::size_t index) {
            const auto* value = std::get_if<std::int64_t>(&values[index]);
            return value ? *value : 0;
        };
        const auto text = [&](std::size_t index) {
            const auto* value = std::get_if<std::string>(&values[index]);
            return value ? CString::FromUtf8(*value) : CString();
        };
        // Parts whose object is not among the listed queries are ignored.
        if (const auto query = queryById.find(integer(object)); query != queryById.end())
            m_queries[query->second].parts.push_back(
                {integer(attribute), integer(flag), text(name1), text(name2), text(expression)});
    });
}

/// libmdb's own reader also follows each object's properties, and in a truncated file it never returns.
std::vector<CsAccessFile::CatalogueRow> CsAccessFile::ReadCatalogue() {
    constexpr int kCataloguePage = 2;
    const AccessTable catalogue = m_reader->AddTable("MSysObjects", kCataloguePage);
    std::vector<CatalogueRow> rows;
    m_reader->ReadRows(0, [&](std::span<const AccessValue> values) {
        // The type of the field picks the alternative of the variant. A Null or another type
        // leaves the field's default, so an absent Flags counts as 0.
        const auto read = [&]<typename T>(const CString& name, T& field) {
            const auto column = std::ranges::find(catalogue.columns, name, &AccessColumn::name);
            m_reader->Require(column != catalogue.columns.end());
            if (const T* value = std::get_if<T>(&values[column - catalogue.columns.begin()]))
                field = *value;
        };
        CatalogueRow& row = rows.emplace_back();
        read("Name", row.name);
        read("Id", row.id);
        read("Type", row.type);
        read("Flags", row.flags);
        read("Database", row.database);
        read("ForeignName", row.foreignName);
    });
    m_reader->Require(!rows.empty());
    return rows;
}

// Defined here because unique_ptr needs the complete Reader to delete it, and the header only
// declares that class.
CsAccessFile::~CsAccessFile() = default;

void CsAccessFile::ReadRows(std::size_t table,
                            const std::function<void(std::span<const AccessValue>)>& takeRow) {
    // The reader's first table is the catalogue.
    m_reader->ReadRows(table + 1, takeRow);
}

} // namespace kavina

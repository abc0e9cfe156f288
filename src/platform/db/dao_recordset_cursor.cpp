// The recordset in use: moving between rows, reading and assigning fields, adding,
// editing and deleting rows, clones and requery.

#include "dao_recordset_impl.h"

namespace platform::db {

// ---------------------------------------------------------------- recordset

Recordset::Recordset() : d_(std::make_unique<Impl>()) {}

Recordset::~Recordset()
{
    try {
        Close();
    } catch (...) {
    }
}

bool Recordset::BOF() const
{
    d_->checkOpen();
    return d_->live == 0 || d_->pos < 0;
}

bool Recordset::EOF() const
{
    d_->checkOpen();
    return d_->live == 0 || d_->pos >= d_->rows();
}

void Recordset::MoveFirst()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (d_->live == 0)
            throw DbError(jeterr::NoCurrentRecord);
        d_->land(d_->nextLive(0, 1));
    });
}

void Recordset::MoveLast()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (d_->live == 0)
            throw DbError(jeterr::NoCurrentRecord);
        d_->land(d_->nextLive(d_->rows() - 1, -1));
        d_->maxReached = d_->baseRows - 1;
    });
}

void Recordset::MoveNext() { Move(1); }
void Recordset::MovePrevious() { Move(-1); }

void Recordset::Move(long n)
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        Impl &r = *d_;
        if (n == 0) {
            if (!r.hasCurrent())
                throw DbError(jeterr::NoCurrentRecord);
            r.land(r.pos);
            return;
        }
        const int dir = n > 0 ? 1 : -1;
        if ((dir > 0 && EOF()) || (dir < 0 && BOF()))
            throw DbError(jeterr::NoCurrentRecord);
        long p = r.pos;
        for (long k = 0; k < std::labs(n); ++k) {
            p = r.nextLive(p + dir, dir);
            if (p < 0 || p >= r.rows())
                break;
        }
        r.land(std::clamp(p, -1L, r.rows()));
    });
}

long Recordset::RecordCount() const
{
    d_->checkOpen();
    const Impl &r = *d_;
    if (r.type == dbOpenSnapshot || r.live == 0)
        return r.live;
    // As DAO: the rows reached so far, all of them after MoveLast.
    return r.live - std::max(0L, r.baseRows - 1 - r.maxReached);
}

long Recordset::AbsolutePosition() const
{
    d_->checkOpen();
    const Impl &r = *d_;
    if (!r.hasCurrent())
        return -1;
    long p = 0;
    for (long i = 0; i < r.pos; ++i)
        p += r.deleted[size_t(i)] ? 0 : 1;
    return p;
}

void Recordset::setAbsolutePosition(long position)
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        Impl &r = *d_;
        if (position < 0 || position >= r.live)
            throw DbError(jeterr::InvalidArgument, QString::number(position));
        // No row deleted: the position is the row.
        if (r.live == r.rows()) {
            r.land(position);
            if (r.type == dbOpenDynaset)
                r.maxReached = std::max(r.maxReached, std::min(position, r.baseRows - 1));
            return;
        }
        long seen = -1;
        for (long i = 0; i < r.rows(); ++i)
            if (!r.deleted[size_t(i)] && ++seen == position) {
                r.land(i);
                if (r.type == dbOpenDynaset)
                    r.maxReached = std::max(r.maxReached, std::min(i, r.baseRows - 1));
                return;
            }
    });
}

int Recordset::fieldCount() const
{
    d_->checkOpen();
    return int(d_->cols().size());
}

Field Recordset::Fields(int ordinal)
{
    return guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (ordinal < 0 || ordinal >= int(d_->cols().size()))
            throw DbError(jeterr::ItemNotFound, QString::number(ordinal));
        return Field(*this, ordinal);
    });
}

void Recordset::Values(const int *ordinals, int count, Variant *out)
{
    guarded("DAO.Field", [&] { d_->values(ordinals, count, out); });
}

Field Recordset::Fields(const QString &name)
{
    return guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        const int ordinal = d_->ordinalOf(name);
        if (ordinal < 0)
            throw DbError(jeterr::ItemNotFound, name);
        return Field(*this, ordinal);
    });
}

void Recordset::AddNew()
{
    guarded("DAO.Recordset", [&] {
        d_->checkUpdatable();
        d_->endEdit();
        d_->editMode = dbEditAdd;
    });
}

void Recordset::Edit()
{
    guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkUpdatable();
        r.endEdit();
        r.requireCurrent();
        if (r.lockEdits) {
            // Pessimistic: the row's lock (and the table's, shared, so that nobody drops it)
            // is held until Update, CancelUpdate, a move or Close.
            LockHolder &lk = *r.locks();
            const int64_t rowid = r.rowidAt(r.pos);
            if (!lk.tryLock(r.base->name, LockHolder::Mode::Shared))
                throw DbError(jeterr::Locked, r.base->name);
            if (!lk.tryLock(r.base->name, LockHolder::Mode::Exclusive, LockHolder::rowSlot(rowid))) {
                lk.unlock(r.base->name, LockHolder::Mode::Shared);
                throw DbError(jeterr::Locked, r.base->name);
            }
            r.holdsLock = true;
            r.lockedRowid = rowid;
            r.curLoaded = false;  // read what the previous holder wrote
            r.freshRead = true;
            try {
                r.requireCurrent();
            } catch (...) {
                r.releaseLock();
                throw;
            }
        }
        r.editMode = dbEditInProgress;
    });
}

void Recordset::Update()
{
    guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkOpen();
        if (r.editMode == dbEditNone)
            throw DbError(jeterr::UpdateWithoutEdit);
        r.checkUpdatable();
        Connection &c = *r.conn;
        if (r.editMode == dbEditInProgress) {
            const int64_t rowid = r.rowidAt(r.pos);
            if (!r.pending.empty()) {
                r.checkUnchanged();
                LockHolder *lk = r.locks();
                if (!r.holdsLock && lk && lk->heldElsewhere(r.base->name, LockHolder::rowSlot(rowid)))
                    throw DbError(jeterr::Locked, r.base->name);
                QStringList sets;
                for (const auto &[ordinal, v] : r.pending)
                    sets << quoteIdentifier(r.base->columns[size_t(r.cols()[size_t(ordinal)].baseColumn)].name)
                                + QStringLiteral("=?") + QString::number(sets.size() + 1);
                // The key's parameters follow the values'.
                Statement st(c, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                    .arg(r.baseRef(), sets.join(QLatin1Char(',')), r.keyCondition(int(sets.size()) + 1)));
                int i = 1;
                for (const auto &[ordinal, v] : r.pending)
                    st.bind(i++, v);
                r.keys.bindRow(st.get(), size_t(r.pos), i);
                st.step();
                if (sqlite3_changes(c.db) == 0)
                    throw DbError(jeterr::RecordDeleted);
                r.refetchKey(size_t(r.pos), rowid);  // the key may be one of the fields written
            }
            r.endEdit();
            r.curLoaded = false;
            return;
        }
        // AddNew: the assigned fields, and the next number for a Counter not assigned.
        std::vector<int> columns;
        std::vector<const Variant *> bound;
        columns.reserve(r.pending.size());
        bound.reserve(r.pending.size());
        std::vector<bool> assigned(r.base->columns.size(), false);
        for (const auto &[ordinal, v] : r.pending) {
            const int bc = r.cols()[size_t(ordinal)].baseColumn;
            if (assigned[size_t(bc)])
                continue;
            assigned[size_t(bc)] = true;
            columns.push_back(bc);
            bound.push_back(&v);
        }
        if (r.insertSql.isEmpty() || columns != r.insertColumns) {
            r.insertSql = insertRowSql(*r.base, r.baseRef(), columns);
            r.insertColumns = std::move(columns);
        }
        {
            Statement st(c, r.insertSql);
            for (size_t i = 0; i < bound.size(); ++i)
                st.bind(int(i) + 1, *bound[i]);
            st.step();
        }
        // The new row joins the end of the dynaset; the current row stays where it was.
        r.keys.appendNullRow();
        r.refetchKey(r.keys.rows() - 1, sqlite3_last_insert_rowid(c.db));
        r.store.appendNullRow();
        r.deleted.push_back(0);
        ++r.live;
        r.endEdit();
    });
}

void Recordset::CancelUpdate()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        if (d_->editMode == dbEditNone)
            throw DbError(jeterr::UpdateWithoutEdit);
        d_->endEdit();
        d_->curLoaded = false;
    });
}

void Recordset::Delete()
{
    guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkUpdatable();
        r.endEdit();
        r.requireCurrent();
        const int64_t rowid = r.rowidAt(r.pos);
        if (LockHolder *lk = r.locks(); lk && lk->heldElsewhere(r.base->name, LockHolder::rowSlot(rowid)))
            throw DbError(jeterr::Locked, r.base->name);
        r.checkUnchanged();
        Statement st(*r.conn, QStringLiteral("DELETE FROM %1 WHERE %2").arg(r.baseRef(), r.keyWhere));
        r.keys.bindRow(st.get(), size_t(r.pos), 1);
        st.step();
        if (sqlite3_changes(r.conn->db) == 0)
            throw DbError(jeterr::RecordDeleted);
        r.deleted[size_t(r.pos)] = 1;
        --r.live;
        r.curLoaded = false;
    });
}

bool Recordset::arriving() const { return d_->reader != nullptr; }

Recordset::Arrival Recordset::takeArrived(bool wait)
{
    return guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        return d_->takeArrived(wait);
    });
}

std::unique_ptr<Recordset> Recordset::Clone()
{
    return guarded("DAO.Recordset", [&] {
        Impl &r = *d_;
        r.checkOpen();
        if (r.keyed || r.updatable || r.reader)
            throw DbError(jeterr::InvalidArgument);
        if (!r.shared) {
            const int ncols = r.store.ncols;
            // The last of them to close gives the rows' memory to the next read, as a
            // recordset of its own does.
            r.shared = std::shared_ptr<const Store>(new Store(std::move(r.store)), [](const Store *s) {
                keepSpare(std::move(*const_cast<Store *>(s)));
                delete s;
            });
            r.store = Store{};
            r.store.ncols = ncols;
        }
        std::unique_ptr<Recordset> clone(new Recordset());
        // It keeps neither the database nor its connection open: its rows are its own.
        Impl &c = *clone->d_;
        c.type = r.type;
        c.options = r.options;
        c.query = r.query;
        c.resultTypes = r.resultTypes;
        c.layout = r.layout;
        c.shared = r.shared;
        c.store.ncols = r.store.ncols;
        c.settleRows(0);
        return clone;
    });
}

void Recordset::Requery()
{
    guarded("DAO.Recordset", [&] {
        d_->checkOpen();
        d_->stopReader();
        if (!d_->db || !d_->db->isOpen())
            throw DbError(jeterr::ObjectClosed, QStringLiteral("Database"));
        d_->endEdit();
        d_->load();
    });
}

bool Recordset::LockEdits() const { return d_->lockEdits; }
void Recordset::setLockEdits(bool pessimistic) { d_->lockEdits = pessimistic; }
int Recordset::type() const { return d_->type; }

void Recordset::Close()
{
    if (d_->closed)
        return;
    d_->endEdit();
    d_->closed = true;
    d_->stopReader();
    d_->shared.reset();
    keepSpare(std::move(d_->store));
    keepSpare(std::move(d_->keys));
    d_->store = Store{};
    d_->cur = Store{};
    d_->keys = Store{};
}

// ---------------------------------------------------------------- field

Variant Field::Value() const
{
    return guarded("DAO.Field", [&] { return rs_->d_->value(ordinal_); });
}

void Field::setValue(const Variant &v)
{
    guarded("DAO.Field", [&] {
        Recordset::Impl &r = *rs_->d_;
        r.checkOpen();
        if (r.editMode == dbEditNone)
            throw DbError(jeterr::UpdateWithoutEdit);
        const ColumnMeta &m = r.cols()[size_t(ordinal_)];
        if (m.baseColumn < 0)
            throw DbError(jeterr::FieldNotUpdatable, m.name);
        r.pending.set(ordinal_, convertForColumn(v, r.base->columns[size_t(m.baseColumn)]));
    });
}

QString Field::Name() const { return rs_->d_->cols()[size_t(ordinal_)].name; }
JetType Field::Type() const { return rs_->d_->cols()[size_t(ordinal_)].info.type; }
int Field::Size() const { return rs_->d_->cols()[size_t(ordinal_)].info.size; }

} // namespace platform::db

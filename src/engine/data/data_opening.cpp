/*
 * Runs an opening as a small state machine: choose a definition, read it, build its data sets. A
 * step returns the next one, and a failed read or build may lead back to the choice. The choice
 * writes the data key into the caller's context, the read step turns that key into a definition,
 * and the build step gives the result, which stays empty on every other way out. Failures are
 * reported where they are found, so the caller only has to test the result. The database must be
 * connected beforehand, because the build step dereferences it.
 */
#include "engine/data/data_opening.h"

#include "engine/data/saved_query.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

// Made for one opening and used once: it holds references to the caller's objects, and Run moves
// the result out.
class DataOpening {
public:
    DataOpening(const CDatabaseWrapper& database, RecordSelection& selection, DataContext& context,
                std::vector<SqlCondition>& failedConditions)
        : m_database(database), m_selection(selection), m_context(context), m_failed(failedConditions),
          m_changeQuery(ReadReportSwitch(context.rootFolder, "ChangeQuery")) {}

    std::optional<ReportDataSets> Run() {
        // An empty key forces the choice, and the switch forces it even when the layout already
        // has a key.
        Step step = m_changeQuery || m_context.dataKey.IsEmpty() ? Step::Choose : Step::Read;
        while (step != Step::Done)
            step = step == Step::Choose ? ChooseDefinition()
                   : step == Step::Read ? ReadDefinition()
                                        : BuildDataSets();
        return std::move(m_result);
    }

private:
    enum class Step { Choose, Read, Build, Done };

    Step ChooseDefinition() {
        // The key is cleared before anything can fail, so a choice that comes to nothing leaves it
        // empty and the next opening with the same context asks again.
        m_context.dataKey.Clear();
        if (!m_errors.IsInteractive())
            return NothingChosen();
        // Without the configuration file the database's saved queries may still be chosen.
        const CString missing = FindMissingReportConfig(m_context.rootFolder);
        if (!missing.IsEmpty())
            m_errors.MessageByText(missing);
        // An empty list means that there is no configuration file, while no list at all means that
        // the file could not be listed; only the second ends the opening.
        std::optional<std::vector<DataSource>> sources =
            missing.IsEmpty() ? ListReportDefinitions(m_context.rootFolder) : std::vector<DataSource>();
        if (!sources) {
            m_errors.MessageByText(FormatResMessage(StringId::BadCountInFile, "REPORTS", kReportConfigName));
            return Step::Done;
        }
        // Only listing the queries is guarded here, as it asks the database; an error ends the
        // opening before the user sees a partial list.
        try {
            for (const CString& name : ListQueries())
                sources->push_back({name, name, true});
        } catch (const CsDaoException& error) {
            return Fail(error);
        }
        if (sources->empty())
            return Step::Done;
        const std::optional<DataSourceChoice> choice = GetPrompts().ChooseDataSource(*sources);
        if (!choice)
            return NothingChosen();
        // The context changes together: ReadDataDefinition needs the query flag to know what the
        // key names.
        m_context.dataKey = choice->source.key;
        m_context.query = choice->source.isQuery;
        m_context.chosenReportKind = choice->reportKind;
        return Step::Read;
    }

    /// The switch that makes every opening ask would otherwise stop a run that nobody watches without a
    /// word.
    Step NothingChosen() const {
        if (m_changeQuery)
            m_errors.MessageById(StringId::ChangeQueryNotChosen, MessageIcon::Stop);
        return Step::Done;
    }

    // The last saved query is offered even if the database does not list it. With A and B listed,
    // a last query C gives A, B, C, while B adds nothing. The saved query is the selection's own
    // object, so loading it here is also seen by the later build.
    std::vector<CString> ListQueries() {
        std::vector<CString> names = m_database.GetQueryDefs();
        LoadSavedQuery(m_selection.savedQuery);
        const CString& last = m_selection.savedQuery.queryName;
        if (!last.IsEmpty() && std::ranges::find(names, last) == names.end())
            names.push_back(last);
        return names;
    }

    Step ReadDefinition() {
        ReportConfigEntry entry = ReadDataDefinition(m_context);
        m_definition = std::move(entry.definition);
        if (entry.fault.IsEmpty())
            return Step::Build;
        // The question comes before the fault's message, so a user who goes back to the choice is
        // not shown the fault. When the answer is no, or nothing may be asked, the fault is
        // reported.
        if (entry.withdrawn && UserWantsAnotherQuery())
            return Step::Choose;
        m_errors.MessageByText(entry.fault);
        return Step::Done;
    }

    Step BuildDataSets() {
        // Each attempt gets a new builder. It stands outside the try block because the handlers
        // ask it which table, filter and sort it had reached.
        CsDataSetBuilder builder(*m_database.GetDatabase(), m_selection, m_context);
        try {
            m_result = builder.Build(m_definition);
            return Step::Done;
        } catch (const CsDaoException& error) {
            // The first syntax error repeats the build with the same definition; the second is
            // reported. The flag is not reset when another definition is chosen, so an opening has
            // one such retry in all.
            if (error.GetError() == DaoError::Syntax && !std::exchange(m_retried, true))
                return Step::Build;
            const CString& table = builder.GetLastTable();
            // The host's conditions are blamed only if the error is of a kind that they can cause,
            // the table has one, and the statement works without them. A syntax error that fails
            // this test gets only the general report below.
            const bool conditionMayFail =
                error.GetError() == DaoError::UnknownColumn || error.GetError() == DaoError::Syntax;
            if (conditionMayFail && HasHostCondition(table) && !builder.FailsWithoutConditions()) {
                // The statement fails by the host's conditions, which a person wrote.
                TellFailedConditions(builder);
            } else if (error.GetError() == DaoError::UnknownColumn) {
                m_errors.MessageByText(DescribeUnknownColumn(builder));
            } else if (error.GetError() == DaoError::UnknownTable) {
                // The advice to open the report from the accounting program helps only one that it did not
                // start; a host has given the data, so the table that it lacks is named.
                if (!m_context.hostRun)
                    m_errors.MessageById(StringId::DataNotAvailable, MessageIcon::Stop);
                else
                    m_errors.MessageByText(FormatResMessage(StringId::TableNotInDatabase, table),
                                           MessageIcon::Stop);
                if (UserWantsAnotherQuery())
                    return Step::Choose;
            }
            // The general report with the database's own error follows the more specific message,
            // if there was one.
            return Fail(error);
        } catch (const CsSelectionRefused& error) {
            // A refusal need not name a condition; the list then stays empty, as OpenDataSets
            // cleared it.
            if (error.GetCondition())
                m_failed = {*error.GetCondition()};
            m_errors.MessageByText(error.GetErrorMessage(), MessageIcon::Stop);
            return Step::Done;
        }
    }

    /// The main table has no link.
    CString DescribeUnknownColumn(const CsDataSetBuilder& builder) const {
        const CString& table = builder.GetLastTable();
        const CString filter = builder.GetLastFilter();
        // The order of the tests decides the message. A main column that could not be read is the
        // cause even though a linked table was being opened, so it goes before the link's filter;
        // the sort is named only when neither link nor record id explains the error.
        if (!builder.IsLastMain() && !builder.GetUnreadMainColumn().IsEmpty())
            return FormatResMessage(StringId::MainTableLacksLinkColumn, table, builder.GetMainTable(),
                                    builder.GetUnreadMainColumn());
        if (!builder.IsLastMain() && !filter.IsEmpty())
            return FormatResMessage(StringId::BadLinkToMainTable, table, filter);
        if (builder.IsLastMain() && builder.IsRecordIdUsed())
            return FormatResMessage(StringId::MainTableWithoutId, table, m_context.recordId);
        const CString sort = builder.GetLastSort();
        return sort.IsEmpty() ? FormatResMessage(StringId::TableNotOpened, table)
                              : FormatResMessage(StringId::TableNotOpenedWithSort, table, sort);
    }

    /// The statement fails by the host's conditions. Names those that fail, each table's as its filter holds
    /// them; where none of the failed table's fails alone, they fail together.
    void TellFailedConditions(const CsDataSetBuilder& builder) {
        const std::vector<SqlCondition> found = builder.FindFailedConditions();
        // Conditions are stored under the name that the query map gives, so the builder's table
        // name must be mapped before it is compared.
        const CString source = m_selection.queryMap.GetQueryName(builder.GetLastTable());
        const bool together = std::ranges::none_of(
            found, [&](const SqlCondition& condition) { return condition.table == source; });
        m_failed.clear();
        // Walking the selection rather than the found conditions keeps the order in which the host
        // gave them.
        for (const SqlCondition& condition : m_selection.conditions)
            if (std::ranges::count(found, condition) ||
                (together && condition.table == source && !condition.condition.IsEmpty()))
                m_failed.push_back(condition);

        std::vector<CString> tables;
        for (const SqlCondition& condition : m_failed)
            if (std::ranges::find(tables, condition.table) == tables.end())
                tables.push_back(condition.table);
        // One message for each table, with its conditions joined: "A = 1" and "B = 2" become "(A =
        // 1) and (B = 2)". The brackets keep an "or" inside one condition from reaching into the
        // next.
        for (const CString& table : tables) {
            CString conditions;
            for (const SqlCondition& condition : m_failed)
                if (condition.table == table)
                    conditions += (conditions.IsEmpty() ? "(" : " and (") + condition.condition + ')';
            m_errors.MessageByText(FormatResMessage(StringId::HostConditionFailed, table, conditions));
        }
    }

    bool HasHostCondition(const CString& table) const {
        return std::ranges::find(m_selection.conditions, m_selection.queryMap.GetQueryName(table),
                                 &SqlCondition::table) != m_selection.conditions.end();
    }

    bool UserWantsAnotherQuery() const {
        // The prompt comes last, so nobody is asked when the switch is off or the run is not
        // interactive.
        return m_changeQuery && m_errors.IsInteractive() &&
               m_errors.PromptById(StringId::ConfirmChangeQuery, Answer::No, PromptButtons::YesNo) ==
                   Answer::Yes;
    }

    Step Fail(const CsDaoException& error) const {
        m_errors.DatabaseErrorById(StringId::ReportNotInitialized, &error);
        return Step::Done;
    }

    const CDatabaseWrapper& m_database;
    RecordSelection& m_selection;
    DataContext& m_context;
    std::vector<SqlCondition>& m_failed;
    IErrorProcessor& m_errors = *GetErrorProcessor();
    bool m_changeQuery; ///< Every opening asks for the definition.
    bool m_retried = false;
    tsDataDefinition m_definition;
    std::optional<ReportDataSets> m_result;
};

} // namespace

std::optional<ReportDataSets> OpenDataSets(const CDatabaseWrapper& database, RecordSelection& selection,
                                           DataContext& context,
                                           std::vector<SqlCondition>& failedConditions) {
    // Cleared first, so that conditions from an earlier failure do not outlast a successful
    // opening.
    failedConditions.clear();
    return DataOpening(database, selection, context, failedConditions).Run();
}

ReportConfigEntry ReadDataDefinition(const DataContext& context) {
    if (!context.query)
        return ReadReportConfig(context.rootFolder, context.dataKey);
    // A query stands as main table, detail table and only field table at once, with no links. The
    // fault stays empty, so reading such a definition cannot fail here.
    return {{.mainTable = context.dataKey, .detailTable = context.dataKey, .tables = {{context.dataKey}}}};
}

} // namespace kavina

#!/usr/bin/python3
"""A report reads one state of the company file while another program saves to it, or stops.

bench/one_state.py [BUILD] [RUNS]

Writes a scaled sample (300,000 journal records, so that the journal is read by two readers at
once), then for each journal mode (rollback, WAL) runs the trading report RUNS times (default 200)
while a writer goes round four states of the file: the records of the first five days of each
month swapped between two sites; all records of a third site moved to a new job; the swap undone;
the records moved back and the new job deleted. In WAL mode it checkpoints after each save and
now and then closes the file (its -wal and -shm go) and opens it again.

Each run's workbook must equal, cell for cell, the workbook of one of the four states written
beforehand with no writer; or the run stops saying the file changed, with nothing written.
Prints, per mode: the runs, those equal to one state, those stopped, those mixed (must be 0),
and the writer's saves.
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 200
APP = os.path.join(BUILD, "tallis-reports")
DUMP = os.path.join(BUILD, "tests", "workbook_dump")
# A stop that says why, with nothing written: the file changed under the read, or the writer held
# its lock longer than the report waits.
STOPPED_TEXTS = ("kept changing", "was changed while the report read it",
                 "locked by another program")


def sites(db):
    rows = db.execute(
        "SELECT JobID, ParentJobID, JobLevel FROM Jobs WHERE IsHeader <> 'Y' AND IsInactive <> 'Y' "
        "ORDER BY JobID").fetchall()
    return rows[0], rows[1], rows[2]


class States:
    """The writer's four states, reached in turn by one transaction each."""

    NEW_JOB = 999999

    def __init__(self, db):
        (self.a, _, _), (self.b, _, _), (self.c, self.parent, self.level) = sites(db)

    def step(self, db, now):
        """Moves the file from state `now` to the next; returns the next."""
        if now in (0, 2):
            db.execute(
                "UPDATE JobJournalRecords SET JobID = CASE JobID WHEN ? THEN ? ELSE ? END "
                "WHERE JobID IN (?, ?) AND CAST(strftime('%d', TransactionDate) AS INTEGER) <= 5",
                (self.a, self.b, self.a, self.a, self.b))
        elif now == 1:
            db.execute(
                "INSERT INTO Jobs (JobID, ParentJobID, JobNumber, JobName, IsHeader, IsInactive, "
                "JobLevel) VALUES (?, ?, 'X999', 'Moved site', 'N', 'N', ?)",
                (self.NEW_JOB, self.parent, self.level))
            db.execute("UPDATE JobJournalRecords SET JobID = ? WHERE JobID = ?",
                       (self.NEW_JOB, self.c))
        else:
            db.execute("UPDATE JobJournalRecords SET JobID = ? WHERE JobID = ?",
                       (self.c, self.NEW_JOB))
            db.execute("DELETE FROM Jobs WHERE JobID = ?", (self.NEW_JOB,))
        return (now + 1) % 4


def save(db, states, now):
    db.execute("BEGIN IMMEDIATE")
    try:
        following = states.step(db, now)
        db.execute("COMMIT")
        return following
    except BaseException:
        db.execute("ROLLBACK")
        raise


def report(settings, company, out):
    run = subprocess.run(
        [APP, "--settings", settings, "report", "TRD", "--company-file", company, "--periods",
         "1-8", "--output", out, "--replace", "--change-date-format"],
        stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stderr
    written = run.stdout.strip().splitlines()[-1]
    return subprocess.run([DUMP, written], capture_output=True, text=True,
                          check=True).stdout, run.stderr


class Writer(threading.Thread):
    def __init__(self, company, wal, states):
        super().__init__(daemon=True)
        self.company, self.wal, self.states = company, wal, states
        self.done = threading.Event()
        self.saves = 0
        self.failure = None

    def open(self):
        db = sqlite3.connect(self.company, timeout=0.05, isolation_level=None)
        if self.wal:
            db.execute("PRAGMA wal_autocheckpoint = 0")
        return db

    def run(self):
        try:
            db, now = self.open(), 0
            while not self.done.is_set():
                try:
                    now = save(db, self.states, now)
                except sqlite3.OperationalError:  # a reader's lock kept it out: again soon
                    time.sleep(0.01)
                    continue
                self.saves += 1
                if self.wal:
                    db.execute("PRAGMA wal_checkpoint(TRUNCATE)").fetchall()
                    if self.saves % 5 == 0:
                        db.close()
                        db = self.open()
                time.sleep(0.002)
            # Back to the first state, so that the next mode starts from it.
            while now != 0:
                try:
                    now = save(db, self.states, now)
                except sqlite3.OperationalError:
                    time.sleep(0.01)
            db.close()
        except BaseException as e:  # told by the main thread
            self.failure = e


def one_mode(folder, sample, wal):
    company = os.path.join(folder, "ORVIK.MYO")
    shutil.copyfile(os.path.join(sample, "ORVIK.MYO"), company)
    db = sqlite3.connect(company, isolation_level=None)
    db.execute("PRAGMA journal_mode = " + ("WAL" if wal else "DELETE")).fetchall()
    states = States(db)
    settings = os.path.join(sample, "TallisReports.Ini")
    # The workbook of each state, with nobody writing.
    expected, now = [], 0
    for _ in range(4):
        dump, err = report(settings, company, os.path.join(folder, "state%d" % now))
        if dump is None:
            sys.exit("the report of state %d failed: %s" % (now, err))
        expected.append(dump)
        now = save(db, states, now)
    db.close()
    if len(set(expected)) != 4:
        sys.exit("two states give the same workbook: the check would not tell them apart")
    writer = Writer(company, wal, states)
    writer.start()
    same = stopped = mixed = 0
    for run in range(RUNS):
        dump, err = report(settings, company, os.path.join(folder, "run"))
        if dump is None:
            if not any(text in err for text in STOPPED_TEXTS):
                sys.exit("run %d failed otherwise: %s" % (run, err))
            stopped += 1
        elif dump in expected:
            same += 1
        else:
            mixed += 1
    writer.done.set()
    writer.join()
    if writer.failure:
        raise writer.failure
    return same, stopped, mixed, writer.saves


def main():
    with tempfile.TemporaryDirectory(prefix="tallis-one-state-") as work:
        sample = os.path.join(work, "sample")
        subprocess.run([APP, "sample", sample, "--records", "300000"], check=True,
                       stdout=subprocess.DEVNULL)
        print("| mode | runs | one state | stopped | mixed | writer's saves |")
        print("|---|---|---|---|---|---|")
        failed = False
        for name, wal in (("rollback", False), ("WAL", True)):
            folder = os.path.join(work, name)
            os.mkdir(folder)
            started = time.monotonic()
            same, stopped, mixed, saves = one_mode(folder, sample, wal)
            print("| %s | %d | %d | %d | %d | %d |  (%.0f s)" %
                  (name, RUNS, same, stopped, mixed, saves, time.monotonic() - started),
                  flush=True)
            failed = failed or mixed > 0
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

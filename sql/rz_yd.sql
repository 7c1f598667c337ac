-- The work-log module's own tables of reading: who read which log (rz_yd:
-- the log's id, the reader, the first and the last reading, how often) and
-- when each person last looked at the comments on his logs (rz_plyd). The
-- module creates them itself where its connection may; an administrator runs
-- this where it may not. The statements are the module's own, word for word.
CREATE TABLE IF NOT EXISTS `rz_yd` (
    `日志id` INT NOT NULL,
    `读者` VARCHAR(50) NOT NULL,
    `首次阅读` VARCHAR(30) NOT NULL DEFAULT '',
    `最后阅读` VARCHAR(30) NOT NULL DEFAULT '',
    `阅读次数` INT NOT NULL DEFAULT 0,
    PRIMARY KEY (`日志id`, `读者`),
    KEY `rz_yd_reader` (`读者`, `日志id`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `rz_plyd` (
    `员工编号` VARCHAR(50) NOT NULL,
    `查看时间` VARCHAR(30) NOT NULL DEFAULT '',
    PRIMARY KEY (`员工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;
